// Numeric resource ids, shared by the program, its tools and its tests.
// (Also read by the resource compiler: plain #defines only.)
#pragma once

// Primary anchor templates, in the order they are tried.
#define IDB_ANCHOR_PRIMARY_1 998  /* 7 x 23 */
#define IDB_ANCHOR_PRIMARY_2 997  /* 6 x 25 */
#define IDB_ANCHOR_PRIMARY_3 996  /* 7 x 25 */
// Fallback anchor templates.
#define IDB_ANCHOR_FALLBACK_1 157 /* 13 x 13 */
#define IDB_ANCHOR_FALLBACK_2 193 /* 13 x 13 */
// Control probe templates.
#define IDB_PROBE_SPIN 165        /* 11 x 22 */
#define IDB_PROBE_BETONE_1 166    /* 9 x 8 */
#define IDB_PROBE_BETONE_2 190    /* 6 x 6 */
#define IDB_PROBE_BETMAX_1 167    /* 11 x 8 */
#define IDB_PROBE_BETMAX_2 191    /* 10 x 9 */
#define IDB_PROBE_PLAYAGAIN 192   /* 12 x 9 */
// Orange digit set, digits 0 to 9.
#define IDB_ORANGE_0 174
#define IDB_ORANGE_1 175
#define IDB_ORANGE_2 176
#define IDB_ORANGE_3 177
#define IDB_ORANGE_4 173
#define IDB_ORANGE_5 179
#define IDB_ORANGE_6 180
#define IDB_ORANGE_7 181
#define IDB_ORANGE_8 182
#define IDB_ORANGE_9 178
// Dark digit set: digits 0, 1, 2, 3, 4, 5, 6 and 9 (no 7, no 8).
#define IDB_DARK_0 196
#define IDB_DARK_1 169
#define IDB_DARK_2 170
#define IDB_DARK_3 171
#define IDB_DARK_4 172
#define IDB_DARK_5 168
#define IDB_DARK_6 197
#define IDB_DARK_9 198
// Main window: the hidden static whose rectangle the news ticker window takes.
#define IDC_TICKER_PLACEHOLDER 1010
