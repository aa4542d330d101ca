// Loads the game into the page in the order a player needs it. The program and the first scene's
// package (escapeAssetPackages[0]: the splash, the font, the settings) arrive before the game
// starts, with a progress bar drawn meanwhile; the other scenes' packages follow one after another
// while the first screens play. A scene change the game asks for before its package has been
// unpacked waits (Module.escapeSceneArrived answers no) and the bar shows what is still coming.
(function () {
  var packages = escapeAssetPackages;
  var first = packages[0];
  var later = packages.slice(1);
  var box = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var line = document.getElementById('loading-line');
  var arrived = {};
  var startBytes = escapeWasmFile.size + first.size, startRead = 0;
  var laterRead = 0, laterArrived = 0;
  var waitingFor = null, failure = null;
  var kRetryMs = [1000, 2000, 4000, 8000, 15000, 30000];

  // Fetches a file and counts its bytes as they are read: the sizes are those of the files, so the
  // count is right whatever encoding the server sends them in.
  function fetchCounting(url, type, count) {
    return fetch(url).then(function (response) {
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

  function fetchPackage(pack, count) {
    return fetchCounting(pack.data, 'application/octet-stream', count)
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (buffer) {
        if (buffer.byteLength !== pack.size)
          throw new Error(pack.data + ': ' + buffer.byteLength + ' bytes arrived of ' + pack.size);
        return buffer;
      });
  }

  // Every file of a package at once, so that the game never sees a scene with half its files.
  function unpack(pack, buffer) {
    var bytes = new Uint8Array(buffer);
    pack.files.forEach(function (entry) {
      var path = '/assets/' + entry[0];
      var cut = path.lastIndexOf('/');
      Module.FS_createPath('/', path.slice(1, cut), true, true);
      Module.FS_createDataFile(path.slice(0, cut), path.slice(cut + 1), bytes.subarray(entry[1], entry[2]),
                               true, true, true);
    });
    arrived[pack.scene] = true;
  }

  // The later packages, one at a time in the order the game meets their scenes; a failed one is
  // fetched again, sooner the first times.
  function fetchLater(index, attempt) {
    if (index >= later.length) return;
    var pack = later[index], read = 0;
    fetchPackage(pack, function (n) { read += n; laterRead += n; }).then(function (buffer) {
      unpack(pack, buffer);
      laterArrived = index + 1;
      failure = null;
      fetchLater(index + 1, 0);
    }, function (error) {
      laterRead -= read;
      failure = error;
      console.warn('escape-room: ' + error.message + '; trying again');
      setTimeout(function () { fetchLater(index, attempt + 1); }, kRetryMs[Math.min(attempt, kRetryMs.length - 1)]);
    });
  }

  var firstPackage = fetchPackage(first, function (n) { startRead += n; });
  var programReady;
  var program = new Promise(function (resolve) { programReady = resolve; });

  Module.instantiateWasm = function (imports, receive) {
    var response = fetchCounting(escapeWasmFile.file, 'application/wasm', function (n) { startRead += n; });
    var made = WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(response, imports)
      : response.then(function (r) { return r.arrayBuffer(); })
                .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    made.then(function (result) {
      receive(result.instance, result.module);
      programReady();
    }, stopped);
    return {};
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    Module.addRunDependency('escape-first-package');
    firstPackage.then(function (buffer) {
      unpack(first, buffer);
      Module.removeRunDependency('escape-first-package');
    }, stopped);
  });
  Promise.all([firstPackage, program]).then(function () { fetchLater(0, 0); }, function () {});

  Module.escapeSceneArrived = function (scene) {
    var pack = later.find(function (p) { return p.scene === scene; });
    if (!pack || arrived[scene]) {
      if (waitingFor === scene) waitingFor = null;
      return 1;
    }
    waitingFor = scene;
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
      } else if (waitingFor && !arrived[waitingFor]) {
        var upTo = later.findIndex(function (p) { return p.scene === waitingFor; });
        var total = 0;
        for (var i = 0; i <= upTo; i++) total += later[i].size;
        var fraction = Math.min(1, laterRead / total);
        show(fraction, (failure && laterArrived <= upTo ? 'Waiting for the network… ' : 'Loading… ') +
                       Math.floor(100 * fraction) + ' %');
      } else {
        box.style.display = 'none';
      }
    }
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
})();
