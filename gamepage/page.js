// The page's side of the reference game: starts the WebAssembly game with the
// options of the address, puts its frames on the canvas, passes left-button
// presses on to it, and sends its log lines (and the page's own: ready, zoom,
// error) to the server, one POST each, strictly in order.
//
// Two options of the address are the page's own, not the game's: they move the
// canvas by CSS pixels, fractions allowed, as real pages do when they centre
// or animate their content: shift=DX,DY through its layout position (position:
// relative), translate=DX,DY through a CSS transform. Each is at most 64.
'use strict';

(function () {
  let sending = Promise.resolve();
  function log(line) {
    sending = sending.then(() =>
      fetch('/log', { method: 'POST', headers: { 'Content-Type': 'text/plain' }, body: line }).catch(() => {}));
  }

  function showError(text) {
    const error = document.getElementById('error');
    error.textContent = 'The game cannot start: ' + text;
    error.hidden = false;
    document.getElementById('game').hidden = true;
  }

  // Whole milliseconds, wrapping like the game's 32-bit clock.
  function now() { return Math.floor(performance.now()) >>> 0; }
  function zoomPercent() { return Math.round(window.devicePixelRatio * 100); }

  // One listener per resolution: when the ratio leaves it, log and listen again.
  function watchZoom() {
    const query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    query.addEventListener('change', () => {
      log('zoom ' + zoomPercent());
      watchZoom();
    }, { once: true });
  }

  const PAGE_OPTIONS = ['shift', 'translate'];
  const MOST_MOVE = 64;

  // Splits the address's query into the page's own options and the game's
  // (left as written, for the game's parser). Throws on a malformed move.
  function splitQuery(search) {
    const page = {};
    const game = [];
    for (const part of search.replace(/^\?/, '').split('&')) {
      const equals = part.indexOf('=');
      const name = equals < 0 ? part : part.slice(0, equals);
      if (!PAGE_OPTIONS.includes(name)) {
        if (part) game.push(part);
        continue;
      }
      let text = equals < 0 ? '' : part.slice(equals + 1);
      try { text = decodeURIComponent(text); } catch (e) { throw new Error('bad %-escape in ' + name); }
      const values = text.split(',');
      const numbers = values.map((v) => (/^-?\d+(\.\d+)?$/.test(v) ? Number(v) : NaN));
      if (numbers.length !== 2 || numbers.some((n) => !(Math.abs(n) <= MOST_MOVE)))
        throw new Error(name + ' wants DX,DY in CSS pixels, each at most ' + MOST_MOVE);
      page[name] = numbers;
    }
    return { page: page, game: game.length ? '?' + game.join('&') : '' };
  }

  function placeCanvas(canvas, page) {
    if (page.shift) {
      canvas.style.position = 'relative';
      canvas.style.left = page.shift[0] + 'px';
      canvas.style.top = page.shift[1] + 'px';
    }
    if (page.translate)
      canvas.style.transform = 'translate(' + page.translate[0] + 'px, ' + page.translate[1] + 'px)';
  }

  function run(game) {
    const canvas = document.getElementById('game');
    const start = game.cwrap('page_start', 'number', ['string']);
    let query;
    try {
      query = splitQuery(window.location.search);
    } catch (e) {
      showError(e.message);
      log('error ' + e.message);
      return;
    }
    placeCanvas(canvas, query.page);
    if (!start(query.game)) {
      const text = game.UTF8ToString(game._page_error());
      showError(text);
      log('error ' + text);
      return;
    }
    const width = game._page_width();
    const height = game._page_height();
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    const context = canvas.getContext('2d');

    function draw(t) {
      const at = game._page_frame(t);
      const rgba = new Uint8ClampedArray(game.HEAPU8.buffer, at, width * height * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    }
    function flushLog() {
      for (const line of game.UTF8ToString(game._page_take_log()).split('\n'))
        if (line) log(line);
    }

    let dirty = false;
    function onMouseDown(event) {
      if (event.button !== 0) return;
      event.preventDefault();
      const box = canvas.getBoundingClientRect();
      game._page_click(Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top), now());
      flushLog();
      dirty = true;
    }

    function frame() {
      const t = now();
      if (game._page_tick(t) || dirty) {
        draw(t);
        dirty = false;
      }
      flushLog();
      window.requestAnimationFrame(frame);
    }

    draw(now());
    // Ready once the rendering step that paints the first frame has run: the
    // first animation frame comes before that paint, the second after it.
    window.requestAnimationFrame(() => window.requestAnimationFrame(() => {
      const box = canvas.getBoundingClientRect();
      log('ready dpr=' + window.devicePixelRatio + ' x=' + box.left + ' y=' + box.top + ' width=' + width +
          ' height=' + height + ' zoom=' + zoomPercent());
      watchZoom();
      canvas.addEventListener('mousedown', onMouseDown);
      frame();
    }));
  }

  createGamePage().then(run, (reason) => {
    showError('the game could not be loaded');
    log('error the game could not be loaded: ' + String(reason).replace(/[\x00-\x1f\x7f]/g, '?'));
  });
})();
