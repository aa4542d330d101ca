// Loads the game into the page in the order a player needs it. The program and the first scene's
// package (escapeAssetPackages[0]: the splash, the font, the settings) arrive before the game
// starts, with a progress bar drawn meanwhile; the other packages follow one at a time while the
// first screens play, the first scene's sounds and the cooked font first (the game asks
// escapeFileArriving about the sounds it lacks when it starts, and draws the first scene's words
// with a font cut to them until the cooked one is there). A scene change the game asks for before its package has been
// unpacked waits (Module.escapeSceneArrived answers no), that package is fetched next, and the bar
// shows how much of it has come. Once every package is in, the window gets the event
// 'escape-assets-arrived'.
(function () {
  var packages = escapeAssetPackages;
  var first = packages[0];
  var queue = packages.slice(1);
  var box = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var line = document.getElementById('loading-line');
  var startBytes = escapeWasmFile.size + first.size, startRead = 0;
  var current = null;  // the package being fetched: { pack, read, stop }
  var waitingFor = null, waitingSince = 0, failure = null, attempts = 0;
  var kRetryMs = [1000, 2000, 4000, 8000, 15000, 30000];

  // Fetches a file and counts its bytes as they are read: the sizes are those of the files, so the
  // count is right whatever encoding the server sends them in.
  function fetchCounting(url, type, count, signal) {
    return fetch(url, { signal: signal }).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      if (!response.body || typeof ReadableStream === 'undefined') return response;
      var reader = response.body.getReader();
      var stream = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            count(part.value.byteLength);
            controller.enqueue(part.value);
          });
        },
      });
      return new Response(stream, { headers: { 'Content-Type': type } });
    });
  }

  function fetchPackage(pack, count, signal) {
    return fetchCounting(pack.data, 'application/octet-stream', count, signal)
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (buffer) {
        if (buffer.byteLength !== pack.size)
          throw new Error(pack.data + ': ' + buffer.byteLength + ' bytes arrived of ' + pack.size);
        return buffer;
      });
  }

  // Every file of a package at once, so that the game never sees a scene with half its files; a
  // scene's own file waits until every package the scene needs is in (the game checks each scene
  // it finds when it starts).
  var unpacked = {}, heldScenes = [];
  function unpack(pack, buffer) {
    var bytes = new Uint8Array(buffer);
    pack.files.forEach(function (entry) {
      var file = { path: '/assets/' + entry[0], bytes: bytes.subarray(entry[1], entry[2]), pack: pack };
      if (entry[0].indexOf('scenes/') === 0) heldScenes.push(file);
      else write(file);
    });
    unpacked[pack.name] = true;
    heldScenes = heldScenes.filter(function (file) {
      var ready = file.pack.needs.every(function (name) { return unpacked[name]; });
      if (ready) write(file);
      return !ready;
    });
  }

  function write(file) {
    var cut = file.path.lastIndexOf('/');
    Module.FS_createPath('/', file.path.slice(1, cut), true, true);
    Module.FS_createDataFile(file.path.slice(0, cut), file.path.slice(cut + 1), file.bytes, true, true, true);
  }

  // The first package still to come that the scene needs (its own, or an earlier scene's that
  // holds files it shares); none once it has arrived, or for a scene the packages do not know.
  function missing(scene) {
    return queue.find(function (p) { return needs(scene, p); }) || null;
  }

  function needs(scene, pack) {
    var own = packages.find(function (p) { return p.scene === scene; });
    return !!own && own.needs.indexOf(pack.name) >= 0;
  }

  // The later packages, one at a time: the one the game waits for, else the next in the order the
  // game meets their scenes. A failed one is fetched again, sooner the first times; one the game
  // does not wait for gives way to one it does, and is fetched again afterwards.
  function fetchNext() {
    var pack = (waitingFor && missing(waitingFor)) || queue[0];
    if (!pack) {
      window.dispatchEvent(new Event('escape-assets-arrived'));
      return;
    }
    var stop = typeof AbortController === 'undefined' ? null : new AbortController();
    var job = { pack: pack, read: 0, stop: stop };
    current = job;
    fetchPackage(pack, function (n) { job.read += n; }, stop && stop.signal).then(function (buffer) {
      unpack(pack, buffer);
      queue.splice(queue.indexOf(pack), 1);
      current = null;
      failure = null;
      attempts = 0;
      fetchNext();
    }, function (error) {
      current = null;
      if (stop && stop.signal.aborted) { fetchNext(); return; }
      failure = error;
      console.warn('escape-room: ' + error.message + '; trying again');
      setTimeout(fetchNext, kRetryMs[Math.min(attempts++, kRetryMs.length - 1)]);
    });
  }

  // The drawing context is made while the program downloads: making it and turning on its
  // extensions took a tenth of a second of the program's start. The program asks for one with the
  // same attributes (SDL's: no alpha, a depth buffer, no stencil, no antialiasing) and is handed
  // this one, its extensions turned on already (all but these two, as the program does).
  function prepareCanvas() {
    var gl = Module.canvas && Module.canvas.getContext &&
             Module.canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
    if (!gl) return;
    (gl.getSupportedExtensions() || []).forEach(function (name) {
      if (name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0) gl.getExtension(name);
    });
  }
  setTimeout(prepareCanvas, 0);

  // Both asked for at once, before the program's script has run (the page's links have the browser
  // fetch them already; these requests are handed those answers). The program is compiled as it
  // arrives, from its first bytes on, not from when the program's script has come and run.
  var firstPackage = fetchPackage(first, function (n) { startRead += n; });
  var programFile = fetchCounting(escapeWasmFile.file, 'application/wasm', function (n) { startRead += n; });
  var compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(programFile)
    : programFile.then(function (r) { return r.arrayBuffer(); }).then(function (bytes) { return WebAssembly.compile(bytes); });
  // Told when the program's script asks for it (below), not before.
  compiled.catch(function () {});
  var programReady;
  var program = new Promise(function (resolve) { programReady = resolve; });

  Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receive(instance, module);
        programReady();
      });
    }).catch(stopped);
    return {};
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    Module.addRunDependency('escape-first-package');
    firstPackage.then(function (buffer) {
      unpack(first, buffer);
      Module.removeRunDependency('escape-first-package');
    }, stopped);
  });
  Promise.all([firstPackage, program]).then(fetchNext, function () {});

  // Whether a package still to come holds the asset file ("sounds/se01.ogg").
  Module.escapeFileArriving = function (file) {
    return queue.some(function (p) { return p.files.some(function (entry) { return entry[0] === file; }); }) ? 1 : 0;
  };

  // How long the game waited for each scene's package, in milliseconds.
  Module.escapeWaits = {};
  Module.escapeSceneArrived = function (scene) {
    if (!missing(scene)) {
      if (waitingFor === scene) {
        Module.escapeWaits[scene] = (Module.escapeWaits[scene] || 0) + performance.now() - waitingSince;
        waitingFor = null;
      }
      return 1;
    }
    if (waitingFor !== scene) {
      waitingFor = scene;
      waitingSince = performance.now();
    }
    if (current && !needs(scene, current.pack) && current.stop) current.stop.abort();
    return 0;
  };

  function stopped(error) {
    failure = error;
    console.error('escape-room: the game could not be loaded: ' + error.message);
  }

  function show(fraction, text) {
    box.style.display = 'block';
    bar.style.width = (100 * Math.max(0, Math.min(1, fraction))).toFixed(1) + '%';
    line.textContent = text;
  }

  // Drawn on every browser frame until the game draws its own, and again while it waits.
  function draw() {
    if (box) {
      var started = !!Module.escapeFirstFrameMs;
      if (!started) {
        if (failure) show(startRead / startBytes, 'The game could not be loaded. Check the connection, then reload the page.');
        else show(startRead / startBytes, 'Loading… ' + Math.floor(100 * Math.min(1, startRead / startBytes)) + ' %');
      } else if (waitingFor && missing(waitingFor)) {
        var total = 0;
        queue.forEach(function (p) { if (needs(waitingFor, p)) total += p.size; });
        var fraction = current && needs(waitingFor, current.pack) ? current.read / total : 0;
        show(fraction, (failure ? 'Waiting for the network… ' : 'Loading… ') + Math.floor(100 * fraction) + ' %');
      } else {
        box.style.display = 'none';
      }
    }
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
})();
