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

// ---- Options dialog, menus, tray menu and About box ----
// About box 100.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_LEGAL 1000
#define IDC_ABOUT_WEBSITE_LINK 1062
#define IDC_ABOUT_CONTACT_LINK 1063
#define IDC_ABOUT_MAKER 1064
// Main menu 129 and its commands.
#define IDR_MAINMENU 129
#define ID_OPTIONS_PROGRAMOPTIONS 32771
#define ID_OPTIONS_REQUESTAFEATURE 32772
#define ID_HELP_ABOUT 32774
#define ID_HELP_WEBSITE 32775
#define ID_HELP_SUBMITBUGREPORT 32777
#define ID_ROOMS_TOPICS 32778
#define ID_ROOMS_TEENS 32779
#define ID_HELP_INSTRUCTIONS 32781
#define ID_ROOMS_20S 32782
#define ID_ROOMS_30S 32783
#define ID_ROOMS_40S 32784
#define ID_ROOMS_50PLUS 32785
// Tray menu 137 and its commands.
#define IDR_TRAYMENU 137
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665
// Options dialog 130.
#define IDD_PROGRAM_OPTIONS 130
#define IDC_SPEED_GROUP 1001
#define IDC_AUTOPLAY_GROUP 1003
#define IDC_BET_VALUE 1012
#define IDC_BET_MAX 1013
#define IDC_BET_LIST 1016
#define IDC_PLAY_SOUND 1036
#define IDC_BROWSE_SOUND 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_SPEED_SLIDER 1045
#define IDC_PLAY_SOUND_ON_STARTUP 1047
#define IDC_DEFAULT 1161
#define IDC_MINIMIZE_TO_TRAY 1263

// Main window (dialog 102) and its controls.
#define IDD_MAIN 102
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_HINT_DISPLAY 1009
#define IDC_TEST 1011
// Icons: the window icon and the options dialog's play and browse buttons.
#define IDI_MAIN 128
#define IDI_PLAY 133      /* 16 x 16 */
#define IDI_BROWSE 134    /* 16 x 16 */
// The skin of the main window, 227 x 328.
#define IDB_SKIN 156
// Button faces, 88 x 26: normal, hover, pressed, disabled per look.
#define IDB_COLLAPSE_NORMAL 138
#define IDB_COLLAPSE_HOVER 139
#define IDB_COLLAPSE_PRESSED 140
#define IDB_EXPAND_NORMAL 141
#define IDB_EXPAND_HOVER 142
#define IDB_EXPAND_PRESSED 143
#define IDB_PLAYHINT_NORMAL 144
#define IDB_PLAYHINT_HOVER 145
#define IDB_PLAYHINT_PRESSED 146
#define IDB_SHOWHINT_NORMAL 147
#define IDB_SHOWHINT_HOVER 148
#define IDB_SHOWHINT_PRESSED 149
#define IDB_AUTOPLAY_NORMAL 150
#define IDB_AUTOPLAY_HOVER 151
#define IDB_AUTOPLAY_PRESSED 152
#define IDB_STOP_NORMAL 153
#define IDB_STOP_HOVER 154
#define IDB_STOP_PRESSED 155
#define IDB_STOP_DISABLED 159
#define IDB_COLLAPSE_DISABLED 160
#define IDB_EXPAND_DISABLED 161
#define IDB_PLAYHINT_DISABLED 162
#define IDB_SHOWHINT_DISABLED 163
#define IDB_AUTOPLAY_DISABLED 164
// Hint display sprites, on white (white is transparent).
#define IDB_MARKER 158          /* 23 x 23 */
#define IDB_LEVER_GOLD 183      /* 40 x 54 */
#define IDB_BETONE_LIT 184      /* 73 x 25 */
#define IDB_BETMAX_LIT 185      /* 73 x 25 */
#define IDB_LEVER_GREY 186      /* 40 x 54 */
#define IDB_BETMAX_GREY 187     /* 73 x 25 */
#define IDB_BETONE_GREY 188     /* 73 x 25 */
#define IDB_PLAY 195            /* 85 x 43 */
