// The node harness reads the cooked assets next to itself unless told otherwise, as the desktop
// binary does.
if (typeof process === 'object' && process.argv) {
  var escapeArgs = process.argv.slice(2);
  if (escapeArgs.indexOf('--assets') < 0) escapeArgs.push('--assets', require('path').join(__dirname, 'assets'));
  Module['arguments'] = escapeArgs;
}
