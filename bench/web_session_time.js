// The page's program (varelo.js and varelo.wasm of a built page) run under node as
// its Web Worker runs it, with a file's bytes as the lines typed: prints the
// milliseconds from the start of main to the program's end, its exit status and
// the count of bytes it wrote to its console. The WebAssembly's compilation and
// instantiation and the runtime's set-up (its file system, the embedded files) come
// before main and are not counted: they are the start-up, as loading is for the
// native program. Run it with node --no-wasm-lazy-compilation, or V8 compiles
// each function at its first call, inside the time counted.
//
//   node --no-wasm-lazy-compilation bench/web_session_time.js PAGE_FOLDER ANSWERS
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [folder, answersPath] = process.argv.slice(2);
const answers = fs.readFileSync(answersPath);
let read = 0;
let written = 0;
let started = 0;

// The worker's scope as varelo.js expects it; what it posts to the page is dropped.
globalThis.self = globalThis;
globalThis.location = {href: 'file://' + path.resolve(folder) + '/'};
globalThis.importScripts = () => {};
globalThis.postMessage = () => {};
globalThis.Module = {
  wasmBinary: fs.readFileSync(path.join(folder, 'varelo.wasm')),
  arguments: [],
  preRun: [() => {
    // the console's streams as web/page.js sets them up, the typed lines all there
    TTY.stream_ops.read = (stream, buffer, offset, length) => {
      const n = Math.min(length, answers.length - read);
      buffer.set(answers.subarray(read, read + n), offset);
      read += n;
      return n;
    };
    TTY.default_tty_ops.put_char = (tty, byte) => { if (byte !== null) ++written; };
    TTY.default_tty_ops.flush = () => {};
    TTY.default_tty1_ops.put_char = TTY.default_tty_ops.put_char;
    TTY.default_tty1_ops.flush = TTY.default_tty_ops.flush;
  }],
  onRuntimeInitialized: () => {
    FS.chdir('/home/web_user');
    started = performance.now();
  },
  onExit: (status) => {
    console.log(`${(performance.now() - started).toFixed(3)} ${status} ${written}`);
  },
};
vm.runInThisContext(fs.readFileSync(path.join(folder, 'varelo.js'), 'utf8'), {filename: 'varelo.js'});
