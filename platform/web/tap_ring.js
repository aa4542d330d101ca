// The ring a tap leaves, drawn by the page over the canvas instead of in it: the browser's
// compositor animates it, and the canvas is not drawn again for each of its steps, which without a
// graphics card costs a phone's browser a whole frame. The game says where, how large and for how
// long (Module.escapeTapRing, in shares of the canvas element); the picture is the one the desktop
// window draws, read from the game's files, cut to the canvas's own area as the window cuts it.
(function () {
  'use strict';
  // Motion's ease-out, 1 - (1 - t)^2, as the cubic curve that draws it exactly.
  var kEaseOut = 'cubic-bezier(0.3333, 0.6667, 0.6667, 1)';
  var layer = null;
  var pictures = {};  // name -> object URL of its file

  function pictureUrl(name) {
    if (!(name in pictures)) {
      try {
        var bytes = Module.FS.readFile('/assets/pictures/' + name + '.png');
        pictures[name] = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      } catch (e) {
        return null;  // not unpacked yet: no ring for this tap
      }
    }
    return pictures[name];
  }

  function place(element, box, left, top, width, height) {
    element.style.left = box.left + left * box.width + 'px';
    element.style.top = box.top + top * box.height + 'px';
    element.style.width = width * box.width + 'px';
    element.style.height = height * box.height + 'px';
  }

  Module.escapeTapRing = function (ring) {
    var url = pictureUrl(ring.picture);
    if (!url) return;
    var box = Module.canvas.getBoundingClientRect();
    if (!layer) {
      layer = document.createElement('div');
      layer.id = 'tap-rings';
      // Over the canvas, under the page's own lines; taps go through to the canvas.
      layer.style.cssText = 'position: fixed; z-index: 1; overflow: hidden; pointer-events: none;';
      document.body.appendChild(layer);
    }
    place(layer, box, ring.left, ring.top, ring.width, ring.height);
    var size = ring.to * box.width;
    var picture = document.createElement('img');
    picture.className = 'tap-ring';
    picture.style.cssText = 'position: absolute; will-change: transform, opacity;';
    picture.alt = '';
    picture.src = url;
    picture.style.width = picture.style.height = size + 'px';
    picture.style.left = (ring.x - ring.left) * box.width - size / 2 + 'px';
    picture.style.top = (ring.y - ring.top) * box.height - size / 2 + 'px';
    layer.appendChild(picture);
    var ms = ring.seconds * 1000;
    picture.animate([{ transform: 'scale(' + ring.from / ring.to + ')' }, { transform: 'none' }],
                    { duration: ms, easing: kEaseOut, fill: 'forwards' });
    picture.animate([{ opacity: 1 }, { opacity: 0 }], { duration: ms, fill: 'forwards' })
      .finished.then(function () { picture.remove(); }, function () { picture.remove(); });
  };
})();
