// A bare WebGL page beside the game's, for bench/page_frames.js: the floor the browser sets. It has
// the game's canvas (the same pixels, the same context attributes) and draws on the same timetable
// as the game's cross-fades, in each frame of a blend what the game draws then at the least: one
// textured pass over the canvas (the new view's picture) and one blended over it (the view before).
// Or it draws one textured pass in every frame, with no blend, or nothing at all (the machine's own
// floor: frames missed with no drawing).
'use strict';

// Run in the bare page: makes the canvas and its two pictures; true when ready.
function setUp(width, height, attributes) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.style.cssText = 'display: block; position: fixed; inset: 0; width: 100vw; height: 100vh;';
  document.body.style.margin = '0';
  document.body.appendChild(canvas);
  const gl = canvas.getContext('webgl', attributes);
  const compile = (type, text) => {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, text);
    gl.compileShader(shader);
    return shader;
  };
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec2 uv; uniform sampler2D picture; uniform float alpha;' +
    'void main() { gl_FragColor = texture2D(picture, uv) * alpha; }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  // Two pictures of the art's size with something in every pixel.
  const picture = (seed) => {
    const w = 1080, h = 1920;
    const pixels = new Uint8Array(w * h * 4);
    for (let i = 0; i < pixels.length; i += 4) {
      pixels[i] = (i * seed) & 255;
      pixels[i + 1] = (i >> 10) & 255;
      pixels[i + 2] = seed * 40;
      pixels[i + 3] = 255;
    }
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return texture;
  };
  const pictures = [picture(1), picture(2)];
  const alpha = gl.getUniformLocation(program, 'alpha');
  const pass = (texture, a) => {
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.uniform1f(alpha, a);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  };
  gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  // One frame: the new picture, and the one before faded by `blend` (0 for none).
  window.escapeBareFrame = (view, blend) => {
    gl.disable(gl.BLEND);
    pass(pictures[view % 2], 1);
    if (blend > 0) {
      gl.enable(gl.BLEND);
      pass(pictures[(view + 1) % 2], blend);
    }
  };
  return true;
}

// Run in the bare page: `drawing` 'blends' draws `changes` blends of `blendSeconds`, `apart` ms from
// one another (the first at once), 'every' a pass in every frame, 'none' nothing, while the frames are
// counted for `seconds` as page_frames.js counts the game's.
function play(seconds, changes, apart, blendSeconds, drawing) {
  return new Promise((resolve) => {
    const gaps = [];
    let last = 0;
    let blending = false;
    const start = performance.now();
    const end = start + seconds * 1000;
    const next = (t) => {
      if (last) gaps.push(t - last);
      last = t;
      const since = performance.now() - start;
      const change = Math.min(changes - 1, Math.floor(since / apart));
      const into = (since - change * apart) / 1000;
      // As the game, a blend ends with one frame drawn without it.
      if (drawing === 'every') window.escapeBareFrame(0, 0);
      else if (drawing === 'blends' && into < blendSeconds) window.escapeBareFrame(change, 1 - into / blendSeconds);
      else if (blending) window.escapeBareFrame(change, 0);
      blending = drawing === 'blends' && into < blendSeconds;
      if (t < end) requestAnimationFrame(next);
      else resolve(gaps);
    };
    requestAnimationFrame(next);
  });
}

module.exports = { setUp, play };
