// Offline play and updates. The service worker (sw.js) keeps every file of the game; a new version
// of the game is fetched into a cache of its own while this one plays, and then waits: the page
// offers to restart with it, and the player chooses when (the saves are stored first). A first
// visit has nothing to wait for and is kept for offline play at once.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  var offer = document.createElement('button');
  offer.className = 'escape-line escape-offer';
  offer.hidden = true;
  offer.textContent = 'A new version of the game is ready. Tap here to restart with it.';
  document.body.appendChild(offer);
  var restarting = false;

  function ready(worker) {
    offer.hidden = false;
    Module.escapeUpdateReady = true;
    offer.onclick = function () {
      offer.disabled = true;
      restarting = true;
      Module.escapeSaves.whenStored(function () { worker.postMessage('take-over'); });
    };
  }
  function watch(worker) {
    if (!worker) return;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) ready(worker);
    });
  }

  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (restarting) location.reload();
  });
  // The worker's install fetches every file of the site: it waits until the page has its own (the
  // loader's 'escape-assets-arrived'), so that it does not share the link with the first screens.
  window.addEventListener('escape-assets-arrived', register, { once: true });
  function register() {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) ready(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', function () { watch(registration.installing); });
      // A game left open for days looks for a new version when it comes back to the screen.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') registration.update().catch(function () {});
      });
    }, function (e) {
      console.warn('escape-room: offline play is not available (' + e + ')');
    });
  }
})();
