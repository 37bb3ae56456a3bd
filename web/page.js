// Varelo's page: the program (varelo.js, varelo.wasm: the same C++ as the console
// program) runs in a Web Worker, its console on the xterm.js terminal, its graph
// on the 640 x 480 canvas, its written files offered as downloads.
//
// Blocking reads: the program reads its answers the way a console program does,
// waiting until a line is typed. It runs in a Web Worker that waits on a
// SharedArrayBuffer with Atomics.wait until the page hands it the next line (or a
// data file chosen from the disk); the page itself never blocks. We chose this
// over Asyncify because the program's code runs unchanged and at full speed;
// SharedArrayBuffer needs the page served cross-origin isolated (the COOP and COEP
// headers, which `make web-serve` sends and service-worker.js adds where a host
// does not).
//
// This one file is both halves: loaded by the page it runs the terminal, the
// canvas and the files; loaded as the worker it runs the program.
'use strict';

// The channel: a header of three numbers (0 empty / 1 full, the kind, the length)
// and room for one message, a typed line or a data file (its name, then its bytes).
const kChannelHeader = 3;
const kChannelRoom = 1 << 20;
const kLine = 1;
const kFile = 2;
// set in the session's storage while the page reloads to be served through its
// service worker (isolateThroughServiceWorker)
const kReloadedForIsolation = 'varelo-reloaded-for-isolation';

if (typeof window === 'undefined') {
  runProgramInWorker();
} else {
  runPage();
}

// ---- The worker: the program and its console streams ----

function runProgramInWorker() {
  self.onmessage = (event) => {
    if (event.data.kind !== 'start') return;
    self.onmessage = null;
    startProgram(event.data.channel, event.data.arguments);
  };
}

function startProgram(channel, programArguments) {
  const header = new Int32Array(channel, 0, kChannelHeader);
  const room = new Uint8Array(channel, kChannelHeader * 4);
  let input = new Uint8Array(0);  // typed and not yet read
  let output = [];                // written and not yet shown
  const decoder = new TextDecoder();

  function showOutput() {
    if (output.length === 0) return;
    const bytes = Uint8Array.from(output);
    output = [];
    self.postMessage({kind: 'output', bytes: bytes}, [bytes.buffer]);
  }

  // Waits for the next typed line; a data file that comes first is put in the
  // program's folder under its own name.
  function waitForLine() {
    showOutput();
    self.postMessage({kind: 'reading'});
    for (;;) {
      Atomics.wait(header, 0, 0);
      const kind = header[1];
      const message = room.slice(0, header[2]);
      Atomics.store(header, 0, 0);
      self.postMessage({kind: 'taken'});
      if (kind === kLine) return message;
      const nameLength = new DataView(message.buffer).getUint32(0);
      const name = decoder.decode(message.subarray(4, 4 + nameLength));
      try {
        FS.writeFile(name, message.subarray(4 + nameLength));
        self.postMessage({kind: 'file-ready', name: name});
      } catch (e) {
        self.postMessage({kind: 'file-refused', name: name, reason: String(e)});
      }
    }
  }

  self.Module = {
    arguments: programArguments,
    preRun: [() => {
      // The console streams: standard input and output are the terminal's (the
      // program sees a terminal, as on a console), standard error too.
      TTY.stream_ops.read = (stream, buffer, offset, length) => {
        if (input.length === 0) input = waitForLine();
        const n = Math.min(length, input.length);
        buffer.set(input.subarray(0, n), offset);
        input = input.subarray(n);
        return n;
      };
      TTY.default_tty_ops.put_char = (tty, byte) => {
        if (byte === null) return;
        output.push(byte);
        if (output.length >= 65536) showOutput();
      };
      TTY.default_tty_ops.flush = () => showOutput();
      TTY.default_tty1_ops.put_char = TTY.default_tty_ops.put_char;
      TTY.default_tty1_ops.flush = TTY.default_tty_ops.flush;
    }],
    // The program's folder holds the example series; files read and written are there.
    onRuntimeInitialized: () => {
      FS.chdir('/home/web_user');
      const examples = FS.readdir('.').filter((name) => FS.isFile(FS.stat(name).mode));
      self.postMessage({kind: 'examples', names: examples});
    },
    onExit: (status) => {
      showOutput();
      self.postMessage({kind: 'exit', status: status});
    },
    onAbort: (what) => {
      showOutput();
      self.postMessage({kind: 'exit', status: -1, reason: String(what)});
    },
  };
  importScripts('varelo.js');
}

// ---- The page: terminal, canvas, files ----

// The page is cross-origin isolated, and so has shared memory, when its responses
// carry the COOP and COEP headers. Where the host sends them (make web-serve) the
// page runs at once; elsewhere service-worker.js adds them, and the page reloads once
// to be served through it. The worker is registered in either case: it keeps the
// page for use offline.
// True when the page is being reloaded through its service worker.
async function isolateThroughServiceWorker() {
  if (!('serviceWorker' in navigator) || !self.isSecureContext) return false;
  try {
    await navigator.serviceWorker.register('service-worker.js');
    await navigator.serviceWorker.ready;
  } catch (e) {
    return false;
  }
  if (self.crossOriginIsolated) return false;
  // reloaded once already and still not isolated: the browser will not have it
  if (sessionStorage.getItem(kReloadedForIsolation)) return false;
  sessionStorage.setItem(kReloadedForIsolation, 'yes');
  location.reload();
  return true;
}

async function runPage() {
  const status = document.getElementById('status');
  const say = (text) => { status.textContent = text; };
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) {
    say('Starting the page...');
    if (await isolateThroughServiceWorker()) return;
    say(location.protocol === 'file:'
      ? 'Opened from the file system, this page cannot run: the browser gives it no shared memory ' +
        '(SharedArrayBuffer) and no service worker there. Serve the folder with any web server ' +
        '(python3 -m http.server in the folder, then http://localhost:8000/) or put it on a web space.'
      : 'This page needs shared memory (SharedArrayBuffer), which the browser gives only to a ' +
        'cross-origin isolated page: served over https (or from localhost) its service worker makes ' +
        'it so; here the browser did not allow it. Serve it over https, from localhost, or with the ' +
        'headers Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.');
    return;
  }
  sessionStorage.removeItem(kReloadedForIsolation);
  say('');
  isolateThroughServiceWorker();

  const terminal = new Terminal({
    cols: 80, rows: 25, convertEol: true, cursorBlink: true, fontSize: 15, scrollback: 1000,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, Courier New, monospace',
    theme: {
      background: '#0000aa', foreground: '#aaaaaa', cursor: '#aaaaaa',
      black: '#000000', blue: '#0000aa', green: '#00aa00', cyan: '#00aaaa', red: '#aa0000',
      magenta: '#aa00aa', yellow: '#aa5500', white: '#aaaaaa', brightBlack: '#555555',
      brightBlue: '#5555ff', brightGreen: '#55ff55', brightCyan: '#55ffff', brightRed: '#ff5555',
      brightMagenta: '#ff55ff', brightYellow: '#ffff55', brightWhite: '#ffffff',
    },
  });
  terminal.open(document.getElementById('console'));
  terminal.focus();
  // The alert: a short tone, as the console's bell.
  let sound = null;
  terminal.onBell(() => {
    try {
      sound = sound || new AudioContext();
      const tone = sound.createOscillator();
      tone.frequency.value = 880;
      tone.connect(sound.destination);
      tone.start();
      tone.stop(sound.currentTime + 0.09);
    } catch (e) {
      // no sound to be had: the dialogue goes on silently
    }
  });
  // Leaving the page ends the run: the browser asks first while it goes on.
  window.addEventListener('beforeunload', (event) => {
    if (!ended) event.preventDefault();
  });

  // For tests and curious users: the terminal, and how often the program has
  // waited for a line (data-reads on the body).
  window.vareloTerminal = terminal;
  let reads = 0;

  const channel = new SharedArrayBuffer(kChannelHeader * 4 + kChannelRoom);
  const header = new Int32Array(channel, 0, kChannelHeader);
  const room = new Uint8Array(channel, kChannelHeader * 4);
  const encoder = new TextEncoder();
  const waiting = [];  // messages for the program, in order
  let ended = false;

  function handOver() {
    if (waiting.length === 0 || Atomics.load(header, 0) !== 0) return;
    const message = waiting.shift();
    room.set(message.bytes);
    header[1] = message.kind;
    header[2] = message.bytes.length;
    Atomics.store(header, 0, 1);
    Atomics.notify(header, 0);
  }

  // A drag that the program has not yet taken is replaced by the newer one: the
  // pointer moves faster than the program draws, and only where it is matters.
  function send(kind, bytes, drag = false) {
    const last = waiting[waiting.length - 1];
    if (drag && last && last.drag) {
      last.bytes = bytes;
    } else {
      waiting.push({kind: kind, bytes: bytes, drag: drag});
    }
    handOver();
  }

  // While the program reads keys one at a time (moving the roots), each key goes to
  // it as it is typed, with no echo and no line editing, and the pointer on the
  // canvas goes as the pointer sequence ESC [ < b ; x ; y M (pressed b 0, dragged
  // b 32) or m (released), x and y in the canvas's 640 x 480 pixels. For tests:
  // the time from the program's taking a key to the picture it drew after it, in
  // milliseconds (vareloRedrawTimes), and the pointer sequences sent
  // (vareloPointerSent).
  let keyMode = false;
  let keyTakenAt = null;
  window.vareloRedrawTimes = [];
  window.vareloPointerSent = [];

  // The line being typed: echoed, edited with backspace, sent on RETURN. The
  // program always reads on: there is no end of input in the page.
  let line = '';
  let afterReturn = false;
  terminal.onData((data) => {
    if (ended) return;
    if (keyMode) {
      send(kLine, encoder.encode(data));
      return;
    }
    if (data.startsWith('\x1b')) return;  // arrows and function keys: no line editing beyond backspace
    for (const c of data) {
      if (c === '\n' && afterReturn) { afterReturn = false; continue; }
      afterReturn = c === '\r';
      if (c === '\r' || c === '\n') {
        terminal.write('\r\n');
        const bytes = encoder.encode(line + '\n');
        line = '';
        if (bytes.length > kChannelRoom) continue;
        send(kLine, bytes);
      } else if (c === '\x7f' || c === '\b') {
        if (line.length === 0) continue;
        line = Array.from(line).slice(0, -1).join('');
        terminal.write('\b \b');
      } else if (c >= ' ') {
        line += c;
        terminal.write(c);
      }
    }
  });

  // The graph: the program's canvas pixels in its palette's colours, placed in the
  // viewport whenever it is shown (placeGraph).
  const graph = document.getElementById('graph');
  const graphContext = graph.getContext('2d');
  const consoleBox = document.getElementById('console');
  window.addEventListener('resize', () => {
    if (!graph.classList.contains('idle')) placeGraph();
  });

  // The graph wholly in the viewport, without scrolling: beside the console when it
  // fits there at its full size, otherwise over the console at the right of the
  // viewport. Its scale is the largest that fits and gives each of its pixels a
  // whole number of device pixels, so that lines stay crisp (image-rendering:
  // pixelated); in a viewport smaller than the canvas it is shrunk to fit, smoothly,
  // so that no line is lost.
  function placeGraph() {
    const kGap = 12;
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const ratio = window.devicePixelRatio || 1;
    const scaleIn = (w, h) => {
      const fit = Math.min(w / graph.width, h / graph.height);
      const whole = Math.floor(fit * ratio + 1e-9);
      return whole >= 1 ? whole / ratio : Math.max(fit, 0.1);
    };
    const shell = consoleBox.getBoundingClientRect();
    const besideLeft = Math.ceil(shell.right) + kGap;
    let scale = scaleIn(width - kGap - besideLeft, height - 2 * kGap);
    let left = besideLeft;
    const beside = scale >= 1;
    if (!beside) {
      scale = scaleIn(width - 2 * kGap, height - 2 * kGap);
      left = Math.max(kGap, width - kGap - graph.width * scale);
    }
    const shownWidth = graph.width * scale;
    const shownHeight = graph.height * scale;
    const top = Math.max(kGap, Math.min(Math.round(shell.top), height - kGap - shownHeight));
    graph.style.width = shownWidth + 'px';
    graph.style.height = shownHeight + 'px';
    graph.style.left = left + 'px';
    graph.style.top = top + 'px';
    graph.classList.toggle('over', !beside);
    graph.classList.toggle('shrunk', scale * ratio < 1);
    document.body.dataset.graphPlace = beside ? 'beside' : 'over';
  }

  // The console in view and taking the keys again once the graph is put away.
  function giveConsoleBack() {
    graph.classList.add('idle');
    const shell = consoleBox.getBoundingClientRect();
    if (shell.top < 0 || shell.bottom > document.documentElement.clientHeight) {
      consoleBox.scrollIntoView({block: 'nearest'});
    }
    terminal.focus();
  }
  // the keyboard goes back to the dialogue after a click elsewhere on the page
  graph.addEventListener('click', () => terminal.focus());
  let dragging = false;
  function sendPointer(event, button, end) {
    const box = graph.getBoundingClientRect();
    const x = Math.max(0, Math.min(graph.width - 1, Math.round((event.clientX - box.left) * graph.width / box.width)));
    const y = Math.max(0, Math.min(graph.height - 1, Math.round((event.clientY - box.top) * graph.height / box.height)));
    const sequence = '\x1b[<' + button + ';' + x + ';' + y + end;
    window.vareloPointerSent.push(sequence);
    send(kLine, encoder.encode(sequence), button === 32);
  }
  graph.addEventListener('pointerdown', (event) => {
    if (!keyMode || ended) return;
    dragging = true;
    graph.setPointerCapture(event.pointerId);
    sendPointer(event, 0, 'M');
  });
  graph.addEventListener('pointermove', (event) => {
    if (dragging && keyMode && !ended) sendPointer(event, 32, 'M');
  });
  graph.addEventListener('pointerup', (event) => {
    if (!dragging) return;
    dragging = false;
    if (keyMode && !ended) sendPointer(event, 0, 'm');
  });
  document.getElementById('auto-download').addEventListener('change', () => terminal.focus());
  function showGraph(message) {
    const picture = graphContext.createImageData(message.width, message.height);
    for (let i = 0; i < message.pixels.length; ++i) {
      const rgb = message.palette[message.pixels[i] & 15];
      picture.data[4 * i] = (rgb >> 16) & 255;
      picture.data[4 * i + 1] = (rgb >> 8) & 255;
      picture.data[4 * i + 2] = rgb & 255;
      picture.data[4 * i + 3] = 255;
    }
    graphContext.putImageData(picture, 0, 0);
    placeGraph();
    graph.classList.remove('idle');
  }

  // Files written: offered at once and listed, the latest of each name.
  const files = document.getElementById('files');
  const offered = new Map();
  function offerFile(message) {
    const name = message.name.split('/').pop() || 'file';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([message.bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.textContent = name;
    link.dataset.path = message.name;
    const item = document.createElement('li');
    item.append(link, ' (' + message.bytes.length + ' bytes)');
    const older = offered.get(message.name);
    if (older) {
      URL.revokeObjectURL(older.querySelector('a').href);
      older.replaceWith(item);
    } else {
      files.append(item);
    }
    offered.set(message.name, item);
    if (document.getElementById('auto-download').checked) link.click();
  }

  // Data files to read: the examples, and those chosen from the disk.
  const readable = document.getElementById('readable');
  function listReadable(name, note) {
    const item = document.createElement('li');
    item.textContent = name + (note ? ' ' + note : '');
    readable.append(item);
  }
  document.getElementById('data-file').addEventListener('change', async (event) => {
    for (const file of event.target.files) {
      const name = encoder.encode(file.name);
      const contents = new Uint8Array(await file.arrayBuffer());
      if (4 + name.length + contents.length > kChannelRoom) {
        listReadable(file.name, '(too large to read: at most 1 MiB)');
        continue;
      }
      const message = new Uint8Array(4 + name.length + contents.length);
      new DataView(message.buffer).setUint32(0, name.length);
      message.set(name, 4);
      message.set(contents, 4 + name.length);
      send(kFile, message);
    }
    event.target.value = '';
    terminal.focus();
  });

  const worker = new Worker('page.js');
  worker.onmessage = (event) => {
    const message = event.data;
    switch (message.kind) {
      case 'output': terminal.write(message.bytes); break;
      case 'taken':
        if (keyMode) keyTakenAt = performance.now();
        handOver();
        break;
      case 'reading': document.body.dataset.reads = ++reads; break;
      case 'canvas':
        showGraph(message);
        if (keyTakenAt !== null) window.vareloRedrawTimes.push(performance.now() - keyTakenAt);
        keyTakenAt = null;
        break;
      case 'keys':
        keyMode = message.on;
        line = '';
        keyTakenAt = null;
        break;
      case 'canvas-hidden': giveConsoleBack(); break;
      case 'file': offerFile(message); break;
      case 'examples': message.names.forEach((name) => listReadable(name, '(example)')); break;
      case 'file-ready': listReadable(message.name, '(from your disk)'); break;
      case 'file-refused': listReadable(message.name, '(could not be stored: ' + message.reason + ')'); break;
      case 'exit':
        ended = true;
        document.body.dataset.exitStatus = message.status;
        say('The program has ended' + (message.reason ? ' (' + message.reason + ')' : '') +
            '. Reload the page to start again.');
        break;
    }
  };
  worker.onerror = (event) => say('The program could not run: ' + event.message);
  const parameters = new URLSearchParams(location.search);
  const seed = parameters.get('seed');
  const programArguments = seed === null ? [] : ['--seed', seed];
  if (parameters.has('textbook-signs')) programArguments.push('--textbook-signs');
  if (parameters.has('log-spectra')) programArguments.push('--log-spectra');
  if (parameters.has('no-axis-titles')) programArguments.push('--no-axis-titles');
  worker.postMessage({kind: 'start', channel: channel, arguments: programArguments});
}
