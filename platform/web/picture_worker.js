// Pictures decoded by the browser's own decoder on a worker of the page, so that the page's one
// thread (which runs the game) does not stop for them. The game hands over a file it has looked over
// with escapePictures.start, asks for what is finished with next, and copies the pixels into its own
// memory with take. The worker turns the browser's pixels into the game's: ARGB in the order of a
// little-endian word, with whether some pixel is not opaque and whether all are one colour judged on
// the file's pixels, and each block of `shrink` pixels a side averaged into one, its colours weighted
// by their alpha, as the game's own decoder does. A page without workers or OffscreenCanvas has no
// escapePictures, and the game decodes everything itself.
Module.escapePictures = (function () {
  if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined' || typeof createImageBitmap === 'undefined' ||
      typeof Blob === 'undefined' || typeof URL === 'undefined' || !URL.createObjectURL)
    return undefined;

  // The worker's own script, sent as text: the site has no file more to fetch or keep offline.
  function decoding() {
    function argb(p, i) { return ((p[i + 3] << 24) | (p[i] << 16) | (p[i + 1] << 8) | p[i + 2]) >>> 0; }

    // One pixel from a block of n x m: colours weighted by alpha, rounded as the game rounds them.
    function average(p, stride, at, n, m) {
      var r = 0, g = 0, b = 0, a = 0;
      for (var y = 0; y < m; ++y) {
        for (var x = 0, i = at + y * stride; x < n; ++x, i += 4) {
          var w = p[i + 3];
          r += p[i] * w; g += p[i + 1] * w; b += p[i + 2] * w; a += w;
        }
      }
      if (a === 0) return 0;
      var half = Math.floor(a / 2), count = n * m;
      return ((Math.floor((a + Math.floor(count / 2)) / count) << 24) | (Math.floor((r + half) / a) << 16) |
              (Math.floor((g + half) / a) << 8) | Math.floor((b + half) / a)) >>> 0;
    }

    function convert(rgba, w, h, shrink) {
      var head = argb(rgba, 0), alpha = false, solid = true;
      for (var i = 0, n = w * h * 4; i < n; i += 4) {
        if (rgba[i + 3] !== 255) alpha = true;
        if (solid && argb(rgba, i) !== head) solid = false;
      }
      var sw = solid && shrink > 1 ? 1 : Math.ceil(w / shrink), sh = solid && shrink > 1 ? 1 : Math.ceil(h / shrink);
      var out = new Uint32Array(sw * sh), stride = w * 4;
      for (var y = 0; y < sh; ++y) {
        var m = Math.min(shrink, h - y * shrink);
        for (var x = 0; x < sw; ++x) {
          var at = y * shrink * stride + x * shrink * 4;
          out[y * sw + x] = shrink === 1 ? argb(rgba, at) : average(rgba, stride, at, Math.min(shrink, w - x * shrink), m);
        }
      }
      return { width: sw, height: sh, alpha: alpha, solid: solid, colour: head | 0, pixels: out.buffer };
    }

    onmessage = function (e) {
      var job = e.data;
      // As the file has them: no colour profile, no turn by the file's orientation, no premultiplying.
      var as = { premultiplyAlpha: 'none', colorSpaceConversion: 'none', imageOrientation: 'none' };
      createImageBitmap(new Blob([job.bytes]), as)
        .then(function (bitmap) {
          var w = bitmap.width, h = bitmap.height;
          var context = new OffscreenCanvas(w, h).getContext('2d', { willReadFrequently: true });
          context.drawImage(bitmap, 0, 0);
          bitmap.close();
          var done = convert(context.getImageData(0, 0, w, h).data, w, h, job.shrink);
          done.ticket = job.ticket;
          postMessage(done, [done.pixels]);
        })
        .catch(function () { postMessage({ ticket: job.ticket, width: 0, height: 0 }); });
    };
  }

  var worker = null, broken = false;
  var counts = { decoded: 0, failed: 0 };  // for the page's checks
  var finished = [];  // results in the order they came
  var held = {};      // results handed to the game by next, by ticket, until it takes them
  var out = {};       // tickets with the worker

  function start() {
    if (worker || broken) return !!worker;
    try {
      var url = URL.createObjectURL(new Blob(['(' + decoding.toString() + ')()'], { type: 'text/javascript' }));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
    } catch (e) {
      broken = true;
      return false;
    }
    worker.onmessage = function (e) {
      delete out[e.data.ticket];
      counts[e.data.width ? 'decoded' : 'failed']++;
      finished.push(e.data);
    };
    // A worker that fails fails every picture it holds: the game decodes them itself.
    worker.onerror = function () {
      broken = true;
      worker.terminate();
      worker = null;
      Object.keys(out).forEach(function (t) {
        counts.failed++;
        finished.push({ ticket: +t, width: 0, height: 0 });
      });
      out = {};
    };
    return true;
  }

  return {
    counts: counts,
    start: function (ticket, bytes, shrink) {
      if (!start()) return false;
      out[ticket] = true;
      worker.postMessage({ ticket: ticket, bytes: bytes, shrink: shrink }, [bytes.buffer]);
      return true;
    },
    next: function () {
      var done = finished.shift();
      if (done) held[done.ticket] = done;
      return done || null;
    },
    // The pixels copied to the game's memory at `to` (none when 0), and the result let go.
    take: function (ticket, to) {
      var done = held[ticket];
      delete held[ticket];
      if (done && to && done.pixels) HEAPU8.set(new Uint8Array(done.pixels), to);
    },
  };
})();
