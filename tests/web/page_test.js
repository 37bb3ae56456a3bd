// The browser page in headless Chromium, beside the native program: the whole
// scripted session of bench/session/ typed into the page's terminal with
// ?seed=7, and the same answers given to the native program with --seed 7.
//
// Checked: the introduction and the main menu on the terminal; the whole console
// text the page received, without its colour and clear sequences, against the
// native program's plain text; the canvas yellow on blue (the palette's 14 on 1)
// each time a graph is shown, and hidden again at the menus; every file the
// native program wrote offered on the page, listed and downloaded, byte for byte
// the same, and nothing else offered; the run ending with status 0. The same for
// a session of the explore entry's simulations of many samples, and for an
// estimation session whose every fit is a search of NLopt, and for the first
// session up to the spectral density with its figures named .pdf, .svg and .png,
// each rendered (pdftoppm, rsvg-convert) beside the native program's within one
// point. Then a data file chosen from the disk and a shipped example series, each
// read by its name.
//
// The sessions run at the screens of a Chromebook (1366 x 768), a small
// laptop (1280 x 720) and a desktop (1920 x 1080): at every graph the canvas lies
// wholly inside the viewport with nothing over it, at whole device pixels, headed
// "To Continue, Press <RETURN>" (a screenshot of each is kept beside the page, in
// page-test-screenshots/), and after RETURN the console is in view and has the
// keys. The first session is served by a plain static server (Python's), which
// sends no isolation headers: the page's service worker adds them; the page is
// installable, lacks nothing it asks for, and runs from its cache once the server
// is gone. The page is within 8 MiB, and the same as a second build of it in
// another folder, byte for byte, naming no folder of either build.
//
//   node tests/web/page_test.js PAGE_FOLDER NATIVE_VARELO CHROMIUM [PAGE_BUILT_ELSEWHERE]
// (puppeteer-core is found through NODE_PATH; tools/test-web sets it up.)
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const ink = require('./ink.js');

const [pageFolder, nativeProgram, chromium, pageBuiltElsewhere] = process.argv.slice(2);
const sourceRoot = path.resolve(__dirname, '..', '..');
const kBlue = 0x0000aa;
const kYellow = 0xffff55;
// the cloud of fitted roots (explore item 4): light cyan dots, the model's roots in light red
const kCloudColours = [0x55ffff, 0xff5555];

// The answers of the session file: a line starting with "##" is a note; on every
// other line the text from '#' on, and the blanks before it, is a comment.
function sessionAnswers() {
  const text = fs.readFileSync(path.join(sourceRoot, 'bench', 'session', 'varelo_session.txt'), 'utf8');
  const answers = [];
  for (let line of text.split('\n')) {
    if (line.startsWith('##')) continue;
    const comment = line.indexOf('#');
    if (comment >= 0) line = line.slice(0, comment);
    answers.push(line.replace(/[ \t]+$/, ''));
  }
  if (answers[answers.length - 1] === '') answers.pop();  // after the last line end
  return answers;
}

// An estimation session: an ARMA(2, 1) given by its roots, 500 values simulated
// from it, an ARMA(2, 1) fitted to them by exact maximum likelihood (main menu 9),
// then explore item 4's cloud of roots fitted to 40 samples of 200, written as a
// table. Every one of those fits is an NLopt search.
const kFitAnswers = [
  '', '1', 'y', 'n', '10', '5',                                        // the page parameters
  '2', 'y', 'y', '2', '1', '45', '0.848528137423857', '', '', 'y', 'n', 'y', '1', '-0.4',
  '', '', '', '', '', 'given.ps',                                      // the model by its roots
  '3', '2', '500', '', 'data.ps',                                      // the simulated series
  '9', '3', '2', '1', 'n', '7',                                        // the fit, not made current
  '10', '4', '200', '40', '', '', 'cloud.csv', '6',                    // the cloud of fitted roots
  '8', '4',
];

// The Monte Carlo items of the explore entry that compare no fits: the sampling
// variability of the ACF (written as a table) and of the PACF (a figure) of 300
// samples of 200 from the same model, then of the periodogram of 200 samples of
// 128 (a table). Each of their numbers comes from the long-period stream, whose
// normal deviates take only +, -, *, / and sqrt: the page must draw the native
// program's samples bit for bit, and so write the same shares and the same files.
const kExploreAnswers = [
  '', '1', 'y', 'n', '10', '5',                                        // the page parameters
  '2', 'y', 'y', '2', '1', '45', '0.848528137423857', '', '', 'y', 'n', 'y', '1', '-0.4',
  '', '', '', '', '', 'given.ps',                                      // the model by its roots
  '10', '2', '1', '200', '300', '20', '', '', 'acf.csv',               // the ACF's variability
  '2', '2', '200', '300', '20', '', '', 'pacf.ps',                     // the PACF's
  '3', '128', '200', '', '', 'periodogram.csv', '6',                   // the periodogram's
  '8', '4',
];

// The periodogram's table is the one file of that session not compared byte for
// byte: the page's samples are the native ones (the shares on the console and the
// table of the ACF show it), but the Fourier transform's sines and cosines and the
// density's cosines come from each C library's sin and cos, which may differ in
// the last bit, and the table writes 17 digits. Its cells are compared to a
// relative 1e-12, the heading and the count of rows exactly.
const kExploreAgree = {
  console: assertSameConsole,
  file: (name, offered, bytes) => {
    if (name !== 'periodogram.csv') return kExact.file(name, offered, bytes);
    const page = offered.toString('utf8').trimEnd().split('\n');
    const native = bytes.toString('utf8').trimEnd().split('\n');
    assert.strictEqual(page[0], native[0], name + ': the heading');
    assert.strictEqual(page.length, native.length, name + ': the count of rows');
    for (let k = 1; k < native.length; ++k) {
      const mine = page[k].split(',').map(Number);
      const theirs = native[k].split(',').map(Number);
      assert.strictEqual(mine.length, theirs.length, name + ' row ' + (k + 1) + ': the count of cells');
      mine.forEach((v, i) => assert.ok(Math.abs(v - theirs[i]) <= 1e-12 * Math.abs(theirs[i]),
                                       name + ' row ' + (k + 1) + ': ' + page[k] + ' beside the native ' + native[k]));
    }
  },
};

// What the fits may honestly differ in. The page's program is the same code, and
// NLopt the same version from the same source, but WebAssembly's long double is
// 128 bits wide where x86-64's is 80, and its C library's exp, log and tanh are
// not glibc's: the likelihood differs in its last bits, and BOBYQA, which stops
// once its steps are below 1e-7, stops a little elsewhere. The estimates printed
// to six decimals, the likelihoods and everything else on the console stay the
// same; of two complex roots found in either order (the roots are listed in the
// order the search finds them, decided here by rounding) the list is compared as
// a set; the table of fitted roots is compared to 1e-6, and to 1e-4 degrees in
// the argument, each pair of fitted poles of a sample in either order. Every
// other file is byte for byte the native one.
const kRootLine = /^( +root\()\d+(\) = .*)$/;

// The console with each run of "root(k) = ..." lines sorted and renumbered.
function rootListsAsSets(text) {
  const lines = text.split('\n');
  for (let k = 0; k < lines.length;) {
    if (!kRootLine.test(lines[k])) {
      ++k;
      continue;
    }
    let end = k;
    while (end < lines.length && kRootLine.test(lines[end])) ++end;
    const sorted = lines.slice(k, end).map((l) => l.replace(kRootLine, '$1#$2')).sort();
    for (let j = k; j < end; ++j) lines[j] = sorted[j - k].replace('#', String(j - k + 1));
    k = end;
  }
  return lines.join('\n');
}

// The cells of a table of roots: the heading, then kind, re, im, modulus, argument.
function rootTable(bytes) {
  const lines = bytes.toString('utf8').trimEnd().split('\n');
  return {heading: lines[0], rows: lines.slice(1).map((l) => l.split(','))};
}

function rootsAgree(a, b) {
  const tolerances = [1e-6, 1e-6, 1e-6, 1e-4];
  return a[0] === b[0] && tolerances.every((t, i) => Math.abs(Number(a[i + 1]) - Number(b[i + 1])) <= t);
}

const kFitsAgree = {
  console: (received, expected) => assertSameConsole(rootListsAsSets(received), rootListsAsSets(expected)),
  file: (name, offered, bytes) => {
    if (!name.endsWith('.csv')) return kExact.file(name, offered, bytes);
    const page = rootTable(offered);
    const native = rootTable(bytes);
    assert.strictEqual(page.heading, native.heading, name + ': the heading');
    assert.strictEqual(page.rows.length, native.rows.length, name + ': the count of roots');
    for (let k = 0; k < native.rows.length; ++k) {
      const mine = page.rows[k];
      const theirs = native.rows[k];
      if (rootsAgree(mine, theirs)) continue;
      // a fitted pole and the next, its conjugate, found the other way round
      const partner = k + 1 < native.rows.length && theirs[0] === 'fitted pole' ? k + 1 : -1;
      assert.ok(partner > 0 && rootsAgree(mine, native.rows[partner]) && rootsAgree(page.rows[partner], theirs),
                name + ' row ' + (k + 2) + ': ' + mine.join(',') + ' beside the native ' + theirs.join(','));
      ++k;
    }
  },
};

// The native program's run in a fresh folder: its plain console text and files.
function nativeRun(answers) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varelo-native-'));
  const environment = Object.assign({}, process.env);
  delete environment.DISPLAY;
  const run = childProcess.spawnSync(path.resolve(nativeProgram), ['--seed', '7'], {
    cwd: folder, input: answers.map((a) => a + '\n').join(''), env: environment, maxBuffer: 1 << 26,
  });
  assert.strictEqual(run.status, 0, 'the native program ended with ' + run.status + ': ' + run.stderr);
  const files = new Map();
  for (const name of fs.readdirSync(folder)) files.set(name, fs.readFileSync(path.join(folder, name)));
  fs.rmSync(folder, {recursive: true});
  return {console: run.stdout.toString('utf8'), files: files};
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(process.execPath, [path.join(sourceRoot, 'tools', 'serve-web'), pageFolder, '0'],
                                      {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.once('data', (line) => resolve({process: server, address: String(line).trim()}));
    server.once('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

// What the program has written to the terminal, without the sequences that set
// colours and clear the screen, and the alert: what it writes into a pipe.
function plainConsole(text) {
  return text.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '').replace(/\x07/g, '');
}

// The lines on the terminal's screen now (not those scrolled off it).
async function screenLines(page) {
  return page.evaluate(() => {
    const buffer = window.vareloTerminal.buffer.active;
    const lines = [];
    for (let i = buffer.baseY; i < buffer.baseY + window.vareloTerminal.rows; ++i) lines.push(buffer.getLine(i).translateToString(true));
    return lines;
  });
}

// The lines that are not blank, in order, stand together on the screen.
function assertShows(screen, lines, what) {
  const shown = screen.map((l) => l.trimEnd()).filter((l) => l !== '');
  const wanted = lines.map((l) => l.trimEnd()).filter((l) => l !== '');
  const at = shown.indexOf(wanted[0]);
  assert.ok(at >= 0, what + ' begins on the screen with ' + JSON.stringify(wanted[0]));
  assert.deepStrictEqual(shown.slice(at, at + wanted.length), wanted, what + ' on the screen');
}

// Waits until the program has waited for its n-th line (data-reads on the body).
async function waitForRead(page, n) {
  await page.waitForFunction((count) => Number(document.body.dataset.reads || 0) >= count,
                             {timeout: 60000, polling: 20}, n);
}

// The colours of the canvas when it is shown, each with its count of pixels;
// null when it is hidden.
async function canvasColours(page) {
  return page.evaluate(() => {
    const graph = document.getElementById('graph');
    if (graph.classList.contains('idle')) return null;
    const data = graph.getContext('2d').getImageData(0, 0, graph.width, graph.height).data;
    const counts = {};
    for (let i = 0; i < data.length; i += 4) {
      const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      counts[rgb] = (counts[rgb] || 0) + 1;
    }
    return counts;
  });
}

// Every file the page lists: its name and bytes.
async function offeredFiles(page) {
  const listed = await page.evaluate(async () => {
    const files = [];
    for (const link of document.querySelectorAll('#files a')) {
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      files.push({name: link.download, bytes: Array.from(bytes)});
    }
    return files;
  });
  return new Map(listed.map((f) => [f.name, Buffer.from(f.bytes)]));
}

async function waitForDownloads(folder, names) {
  for (let tries = 0; tries < 200; ++tries) {
    const present = fs.readdirSync(folder).filter((n) => !n.endsWith('.crdownload'));
    if (names.every((n) => present.includes(n))) return;
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function typeLine(page, answer) {
  if (answer.length > 0) await page.keyboard.type(answer);
  await page.keyboard.press('Enter');
}

// The page's console text is the native one, byte for byte.
function assertSameConsole(received, expected) {
  if (received === expected) return;
  const a = received.split('\n');
  const b = expected.split('\n');
  let k = 0;
  while (k < a.length && a[k] === b[k]) ++k;
  assert.fail('the console text differs from the native program\'s at line ' + (k + 1) +
              ':\n  page:   ' + JSON.stringify(a[k]) + '\n  native: ' + JSON.stringify(b[k]));
}

const kExact = {
  console: assertSameConsole,
  file: (name, offered, bytes) => assert.ok(offered.equals(bytes), name + ' offered on the page is byte-identical to the native one'),
};

// The screens the page is tried at, and where the graph goes on each: beside the
// console where there is room for it at its full size, over it elsewhere.
const kScreens = {
  laptop: {width: 1366, height: 768, place: 'over'},
  small: {width: 1280, height: 720, place: 'over'},
  wide: {width: 1920, height: 1080, place: 'beside'},
};
const screenshots = path.join(path.dirname(path.resolve(pageFolder)), 'page-test-screenshots');

// The graph while it waits for RETURN: its rectangle wholly inside the viewport,
// nothing over it (the element at each corner and at the centre is the canvas), in
// the place the screen has for it, at a scale of whole device pixels per canvas
// pixel; and the screenshot of the page then, kept in `screenshots`.
async function assertGraphInView(page, screen, shot, what) {
  const seen = await page.evaluate(() => {
    const graph = document.getElementById('graph');
    const b = graph.getBoundingClientRect();
    const inset = [[b.left + 1, b.top + 1], [b.right - 1, b.top + 1], [b.left + 1, b.bottom - 1],
                   [b.right - 1, b.bottom - 1], [(b.left + b.right) / 2, (b.top + b.bottom) / 2]];
    return {
      box: [b.left, b.top, b.right, b.bottom],
      viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
      covered: inset.filter(([x, y]) => document.elementFromPoint(x, y) !== graph).length,
      place: document.body.dataset.graphPlace,
      devicePixels: b.width * devicePixelRatio / graph.width,
    };
  });
  const [left, top, right, bottom] = seen.box;
  assert.ok(left >= 0 && top >= 0 && right <= seen.viewport[0] && bottom <= seen.viewport[1],
            what + ': the graph ' + JSON.stringify(seen.box) + ' inside the viewport ' + JSON.stringify(seen.viewport));
  assert.strictEqual(seen.covered, 0, what + ': nothing over the graph');
  assert.strictEqual(seen.place, screen.place, what + ': the graph\'s place');
  assert.ok(seen.devicePixels >= 1 && Math.abs(seen.devicePixels - Math.round(seen.devicePixels)) < 1e-9,
            what + ': whole device pixels per canvas pixel, not ' + seen.devicePixels);
  fs.mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: path.join(screenshots, shot + '.png')});
}

// The header over the graph: "To Continue, Press <RETURN>" (27 characters of 8
// pixels) centred on x = 320 at y = 10, so its yellow lies within x = 212 to 427.
async function assertContinueHeader(page, what) {
  const [first, last] = await page.evaluate(() => {
    const graph = document.getElementById('graph');
    const data = graph.getContext('2d').getImageData(0, 10, graph.width, 8).data;
    let first = graph.width, last = -1;
    for (let i = 0; i < data.length; i += 4) {
      const x = (i / 4) % graph.width;
      if (data[i] === 0xff && data[i + 1] === 0xff && data[i + 2] === 0x55) {
        first = Math.min(first, x);
        last = Math.max(last, x);
      }
    }
    return [first, last];
  });
  assert.ok(first >= 212 && first <= 214 && last >= 420 && last <= 427,
            what + ': the header "To Continue, Press <RETURN>" spans x = ' + first + ' to ' + last);
}

// After RETURN: the graph put away, the console wholly in view and taking the keys.
async function assertConsoleBack(page, what) {
  const seen = await page.evaluate(() => {
    const b = document.getElementById('console').getBoundingClientRect();
    return {box: [b.left, b.top, b.right, b.bottom],
            viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
            focused: document.activeElement.classList.contains('xterm-helper-textarea')};
  });
  const [left, top, right, bottom] = seen.box;
  assert.ok(left >= 0 && top >= 0 && right <= seen.viewport[0] && bottom <= seen.viewport[1],
            what + ': the console ' + JSON.stringify(seen.box) + ' in the viewport ' + JSON.stringify(seen.viewport));
  assert.ok(seen.focused, what + ': the console has the keys');
}

// The session typed into the page, checked beside the native run: the console
// text and every file compared by sameAs (byte for byte unless told otherwise),
// each file downloaded as it was offered; on `screen`, each graph in view while it
// waits and the console after it (its screenshots named after `shots`). The count
// of graphs shown is returned.
async function wholeSession(browser, address, answers, native, sameAs, screen, shots) {
  const page = await browser.newPage();
  await page.setViewport({width: screen.width, height: screen.height});
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'varelo-downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  // everything the program writes to the terminal, as the page receives it
  await page.evaluateOnNewDocument(() => {
    window.vareloReceived = '';
    const decoder = new TextDecoder();
    const original = Worker.prototype.addEventListener;
    Object.defineProperty(Worker.prototype, 'onmessage', {
      set(handler) {
        original.call(this, 'message', (event) => {
          if (event.data.kind === 'output') window.vareloReceived += decoder.decode(event.data.bytes, {stream: true});
          handler(event);
        });
      },
    });
  });
  await page.goto(address + '?seed=7');
  await page.waitForSelector('.xterm-helper-textarea');
  await page.focus('.xterm-helper-textarea');

  const nativeLines = native.console.split('\n');
  const returnLine = nativeLines.findIndex((l) => l.includes('<RETURN>'));
  const introduction = nativeLines.slice(0, returnLine + 1);
  const menuEnd = nativeLines.findIndex((l, k) => k > returnLine && l.includes('Select a number and press RETURN'));
  const menu = nativeLines.slice(returnLine + 1, menuEnd + 1);
  assert.ok(introduction.some((l) => l.includes('TIME-SERIES ANALYSIS: VARELO PROGRAM')), 'the native introduction');
  assert.ok(menu.some((l) => l.includes('8.  SAVE and EXIT')), 'the native menu');
  let graphs = 0;
  let shownBefore = false;
  for (let i = 0; i < answers.length; ++i) {
    await waitForRead(page, i + 1);
    // the introduction on the screen at the first question, the main menu at the second
    if (i === 0) assertShows(await screenLines(page), introduction, 'the introduction');
    if (i === 1) assertShows(await screenLines(page), menu, 'the main menu');
    // a file is offered as soon as it is written, before the next question
    if (i > 0 && native.files.has(answers[i - 1])) {
      assert.ok(await page.evaluate((name) => [...document.querySelectorAll('#files a')].some((a) => a.download === name),
                                    answers[i - 1]), answers[i - 1] + ' offered at once');
    }
    const colours = await canvasColours(page);
    if (colours !== null) {
      const names = Object.keys(colours).map(Number);
      assert.deepStrictEqual(names.filter((c) => c !== kBlue && c !== kYellow && !kCloudColours.includes(c)), [],
                             'only yellow on blue (and the cloud\'s colours) on the canvas at answer ' + (i + 1));
      assert.ok(colours[kBlue] > 100000 && colours[kYellow] > 500, 'a graph drawn in yellow on blue');
      // a graph counted when it appears: shown now, not at the line before
      if (!shownBefore) {
        ++graphs;
        const what = shots + ' graph ' + graphs + ' (answer ' + (i + 1) + ')';
        await assertGraphInView(page, screen, shots + '-graph-' + graphs, what);
        await assertContinueHeader(page, what);
      }
    } else if (shownBefore) {
      await assertConsoleBack(page, shots + ' after graph ' + graphs);
    }
    shownBefore = colours !== null;
    await typeLine(page, answers[i]);
  }
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined, {timeout: 60000});
  assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '0', 'the run ended with status 0');
  assert.ok(await canvasColours(page) === null, 'the canvas is hidden after the run');

  sameAs.console(plainConsole(await page.evaluate(() => window.vareloReceived)), native.console);

  const offered = await offeredFiles(page);
  assert.deepStrictEqual([...offered.keys()].sort(), [...native.files.keys()].sort(), 'the files offered');
  for (const [name, bytes] of native.files) sameAs.file(name, offered.get(name), bytes);
  await waitForDownloads(downloads, [...native.files.keys()]);
  for (const name of native.files.keys()) {
    const file = path.join(downloads, name);
    assert.ok(fs.existsSync(file), name + ' was downloaded');
    assert.ok(fs.readFileSync(file).equals(offered.get(name)), name + ' downloaded is byte-identical to the one offered');
  }
  fs.rmSync(downloads, {recursive: true});
  await page.close();
  return graphs;
}

// A data file chosen from the disk, then a shipped example, each read by its name.
async function readingFiles(browser, address) {
  const page = await browser.newPage();
  await page.goto(address);
  await page.waitForSelector('.xterm-helper-textarea');
  await page.focus('.xterm-helper-textarea');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varelo-chosen-'));
  const chosen = path.join(folder, 'chosen series.txt');
  fs.writeFileSync(chosen, '1.5\n2.5\n-0.5\n4\n3.25\n');
  const input = await page.$('#data-file');
  await input.uploadFile(chosen);
  await page.waitForFunction(() => document.getElementById('readable').textContent.includes('chosen series.txt'));
  let reads = 0;
  const answer = async (line) => {
    await waitForRead(page, ++reads);
    await typeLine(page, line);
  };
  for (const line of ['', '1', 'n', '12', '8']) await answer(line);  // the introduction, the page parameters
  for (const name of ['chosen series.txt', 'ar2.txt']) {
    await answer('3');
    await answer('1');
    if (name === 'ar2.txt') {
      // typed with a slip mended by backspace
      await waitForRead(page, ++reads);
      await page.keyboard.type('ar2.tq');
      await page.keyboard.press('Backspace');
      await typeLine(page, 'xt');
    } else {
      await answer(name);
    }
    // the reader's notes and the graph of the series, each ended with RETURN, until the menu
    for (let k = 0; k < 12; ++k) {
      await waitForRead(page, reads + 1);
      const screen = (await screenLines(page)).join('\n');
      if (screen.includes('Select a number and press RETURN') && screen.includes('8.  SAVE and EXIT')) break;
      assert.doesNotMatch(screen, /cannot|no such file/i, name + ' was read');
      if ((await canvasColours(page)) !== null) {
        await page.evaluate((n) => { window.vareloShown = n; }, name);
      }
      await answer('');
    }
    assert.strictEqual(await page.evaluate(() => window.vareloShown), name, 'the graph of ' + name + ' was shown');
  }
  const listed = await page.evaluate(() => document.getElementById('readable').textContent);
  for (const example of ['ar2.txt', 'trend.txt', 'random-walk.txt']) assert.ok(listed.includes(example), example + ' listed');
  fs.rmSync(folder, {recursive: true});
  await page.close();
}

// Every figure form Cairo paints, on the page as in the native program: the
// session of bench/session/ up to the spectral density, its figures named .pdf,
// .svg, .png and .tex in turn, then the end of the run. The page's files are offered
// and downloaded as the native program writes them; each is rendered (pdftoppm
// and rsvg-convert at 144 dots per inch, a PNG as it is, at 300) beside the native
// program's file rendered the same way: the same size, and every pixel of ink of
// either within the figure tests' tolerance of one point of ink of the other.
const kPaintedForms = ['pdf', 'svg', 'png'];
const kRenderDpi = 144;

// LaTeX's form too: its .tex (compared exactly), with an .eps and a painted .pdf beside it
const kNamedForms = [...kPaintedForms, 'tex'];

function paintedFormAnswers(answers) {
  let k = 0;
  const upToDensity = answers.slice(0, answers.indexOf('density.ps') + 1);
  const named = (a) => a.replace(/\.ps$/, '.' + kNamedForms[k++ % kNamedForms.length]);
  return [...upToDensity.map((a) => (a.endsWith('.ps') ? named(a) : a)), '8', '4'];
}

// The grey render of a painted figure file, and its pixels to one point.
function rendered(file, folder) {
  const form = path.extname(file).slice(1);
  const out = path.join(folder, path.basename(file) + '.render');
  if (form === 'pdf') {
    childProcess.execFileSync('pdftoppm', ['-r', String(kRenderDpi), '-gray', '-singlefile', file, out]);
    return {picture: ink.readPgm(out + '.pgm'), perPoint: kRenderDpi / 72};
  }
  if (form === 'svg') {
    childProcess.execFileSync('rsvg-convert', ['-d', String(kRenderDpi), '-p', String(kRenderDpi), '-b', 'white',
                                               '-o', out + '.png', file]);
    return {picture: ink.readPng(out + '.png'), perPoint: kRenderDpi / 72};
  }
  return {picture: ink.readPng(file), perPoint: 300 / 72};
}

function assertSameInk(name, pageFile, nativeFile, folder) {
  const mine = rendered(pageFile, folder);
  const theirs = rendered(nativeFile, folder);
  assert.deepStrictEqual([mine.picture.width, mine.picture.height], [theirs.picture.width, theirs.picture.height],
                         name + ': the size of its render');
  assert.ok(ink.inkCount(theirs.picture) > 1000, name + ': the native figure has ink');
  const onePoint = theirs.perPoint;
  const radius = Math.ceil(2 * onePoint);
  for (const [a, b, what] of [[mine.picture, ink.anyInk(theirs.picture), 'the page\'s ink beside the native'],
                              [theirs.picture, ink.anyInk(mine.picture), 'the native ink beside the page\'s']]) {
    const apart = ink.inkDistance(a, b, radius);
    assert.ok(apart.distance <= onePoint, name + ': ' + what + ' within one point (' + onePoint.toFixed(2) +
              ' pixels): ' + apart.distance.toFixed(2) + ' at ' + JSON.stringify(apart.at));
  }
}

const kPaintedAgree = {
  console: assertSameConsole,
  file: (name, offered, bytes) => {
    if (!kPaintedForms.includes(path.extname(name).slice(1))) return kExact.file(name, offered, bytes);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varelo-forms-'));
    const pageFile = path.join(folder, 'page-' + name);
    const nativeFile = path.join(folder, 'native-' + name);
    fs.writeFileSync(pageFile, offered);
    fs.writeFileSync(nativeFile, bytes);
    try {
      assertSameInk(name, pageFile, nativeFile, folder);
    } finally {
      fs.rmSync(folder, {recursive: true});
    }
  },
};

// Moving the roots on the page: an AR(2) of one pair, 0.5 at 30 degrees; the pole
// dragged on the canvas's pole-zero panel and the model kept. The native program
// given the same pointer sequences, a line each, must keep the same model: the
// echo of the kept model is compared. Then the four views of an ARMA(20,20) at 50
// lags, built with keys, each key's redraw timed in the page: within 15 ms.
const kToMoveTheRoots = [
  '', '1', 'n', '10', '5',                                             // the page parameters
  '2', 'y', 'y', '2', '1', '30', '0.5', '', '', 'n', '', '',           // the model, its diagram
  '10', '7', '10',                                                     // move the roots, 10 lags
];
// The pole-zero panel: centre (500, 314), 56 pixels to one unit of modulus.
const kPanel = {x: 500, y: 314, radius: 56};

function panelPixel(modulus, degrees) {
  const w = degrees * Math.PI / 180;
  return {x: kPanel.x + Math.round(kPanel.radius * modulus * Math.cos(w)),
          y: kPanel.y - Math.round(kPanel.radius * modulus * Math.sin(w))};
}

// The echo of the kept model: from its first "rho(1) =" to its pause.
function keptEcho(text, from) {
  const start = text.indexOf('    rho(1) =', from);
  assert.ok(start >= 0, 'the kept model is echoed');
  return text.slice(start, text.indexOf('<RETURN>', start));
}

async function movedRoots(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({width: kScreens.laptop.width, height: kScreens.laptop.height});
  await page.evaluateOnNewDocument(() => {
    window.vareloReceived = '';
    const decoder = new TextDecoder();
    const original = Worker.prototype.addEventListener;
    Object.defineProperty(Worker.prototype, 'onmessage', {
      set(handler) {
        original.call(this, 'message', (event) => {
          if (event.data.kind === 'output') window.vareloReceived += decoder.decode(event.data.bytes, {stream: true});
          handler(event);
        });
      },
    });
  });
  await page.goto(address + '?seed=7');
  await page.waitForSelector('.xterm-helper-textarea');
  await page.focus('.xterm-helper-textarea');
  let reads = 0;
  for (const answer of kToMoveTheRoots) {
    await waitForRead(page, ++reads);
    await typeLine(page, answer);
  }
  await waitForRead(page, ++reads);
  assert.ok(await canvasColours(page) !== null, 'the four views on the canvas');

  // the drag: from the pole's pixel to 0.9 at 60 degrees, in steps, on the canvas
  // where the page has put it
  const box = await page.evaluate(() => {
    const b = document.getElementById('graph').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const client = (p) => ({x: box.left + (p.x + 0.5) * box.width / 640, y: box.top + (p.y + 0.5) * box.height / 480});
  const from = client(panelPixel(0.5, 30));
  const to = client(panelPixel(0.9, 60));
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, {steps: 8});
  await page.mouse.up();
  await page.waitForFunction(() => window.vareloPointerSent.some((s) => s.endsWith('m')), {timeout: 60000});
  const sent = await page.evaluate(() => window.vareloPointerSent.slice());
  assert.ok(sent.length >= 3 && sent[0].endsWith('M') && sent[sent.length - 1].endsWith('m'),
            'a press, drags and a release sent: ' + JSON.stringify(sent));
  // the status follows the drag: the pole where the pointer was let go
  const [x, y] = sent[sent.length - 1].match(/(\d+);(\d+)m$/).slice(1).map(Number);
  const re = (x - kPanel.x) / kPanel.radius;
  const im = (kPanel.y - y) / kPanel.radius;
  const status = 'Pole 1 of 1: modulus ' + Math.hypot(re, im).toFixed(4) + ', argument +-' +
                 (Math.atan2(im, re) * 180 / Math.PI).toFixed(2) + ' degrees';
  await page.waitForFunction((text) => window.vareloReceived.includes(text), {timeout: 60000}, status);
  // RETURN keeps the model
  reads = await page.evaluate(() => Number(document.body.dataset.reads));
  await page.keyboard.press('Enter');
  await waitForRead(page, ++reads);
  const received = plainConsole(await page.evaluate(() => window.vareloReceived));
  const pageEcho = keptEcho(received, received.indexOf('MOVE THE ROOTS'));

  const native = nativeRun([...kToMoveTheRoots, ...sent, '', '', '6', '8', '4']);
  assert.strictEqual(pageEcho, keptEcho(native.console, native.console.indexOf('MOVE THE ROOTS')), 'the kept model is the native program\'s');
  assert.match(pageEcho, /polar\[1\]\.modu = {3}0\.(8[5-9]|9[0-4])\d\d/, 'the pole dragged out');

  // an ARMA(20,20) of ten pairs of poles and ten of zeros, built with keys, then
  // twenty keys that move a root, each redraw timed
  await typeLine(page, '');            // the pause after the echo
  await waitForRead(page, ++reads);
  await typeLine(page, '7');
  await waitForRead(page, ++reads);
  await typeLine(page, '50');
  const keys = [];
  for (let i = 0; i < 9; ++i) keys.push('p', 'c', ...Array(i + 1).fill(')'), ...Array(i).fill('v'));
  for (let i = 0; i < 10; ++i) keys.push('z', 'c', ...Array(i + 1).fill(')'), ...Array(i).fill('^'));
  const timed = [];
  for (let i = 0; i < 20; ++i) timed.push(i % 2 === 0 ? '^' : 'v');
  for (const key of [...keys, ...timed]) {
    await waitForRead(page, ++reads);
    await page.keyboard.type(key);
  }
  await waitForRead(page, ++reads);
  const times = (await page.evaluate(() => window.vareloRedrawTimes.slice())).slice(-timed.length);
  assert.ok((await page.evaluate(() => window.vareloReceived)).includes('L^20'), 'an operator of order 20');
  const sorted = [...times].sort((a, b) => a - b);
  console.log('  page redraws of an ARMA(20,20) at 50 lags: median ' + sorted[sorted.length >> 1].toFixed(2) +
              ' ms, longest ' + sorted[sorted.length - 1].toFixed(2) + ' ms');
  assert.strictEqual(times.length, timed.length, 'every key timed');
  assert.ok(sorted[sorted.length - 1] <= 15, 'each redraw within 15 ms: ' + times.map((t) => t.toFixed(2)).join(' '));
  // Escape leaves the model as kept
  await page.keyboard.press('Escape');
  await waitForRead(page, ++reads);
  await typeLine(page, '6');
  await waitForRead(page, ++reads);
  await typeLine(page, '8');
  await waitForRead(page, ++reads);
  await typeLine(page, '4');
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined, {timeout: 60000});
  assert.strictEqual(await page.evaluate(() => document.body.dataset.exitStatus), '0', 'the run ended with status 0');
  await page.close();
}

// Opened from the file system the page cannot have shared memory, and says so.
async function fromFileSystem(browser) {
  const page = await browser.newPage();
  await page.goto('file://' + path.resolve(pageFolder, 'index.html'));
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.match(await page.evaluate(() => document.getElementById('status').textContent),
               /^Opened from the file system, this page cannot run: .*python3 -m http\.server/);
  await page.close();
}

// A plain static server of the page's folder (Python's), which sends no
// isolation headers: the page's service worker adds them.
function startPlainServer() {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', pageFolder],
                                      {stdio: ['ignore', 'pipe', 'ignore']});
    let said = '';
    server.stdout.on('data', (text) => {
      said += text;
      const port = said.match(/port (\d+)/);
      if (port) resolve({process: server, address: 'http://127.0.0.1:' + port[1] + '/'});
    });
    server.once('exit', (code) => reject(new Error('the plain server ended with ' + code)));
  });
}

function headersOf(address) {
  return new Promise((resolve, reject) => {
    http.get(address, (response) => {
      response.resume();
      resolve(response.headers);
    }).on('error', reject);
  });
}

// The page from the plain server: no isolation headers from the host, the page
// isolated all the same (by its worker, after one reload), nothing it asks for
// missing (its favicon included), and Chromium finding it installable (its
// manifest and its icons of 192 and 512 pixels).
async function hostedAnywhere(browser, address) {
  const headers = await headersOf(address);
  assert.strictEqual(headers['cross-origin-embedder-policy'], undefined, 'the plain server sends no COEP');
  const page = await browser.newPage();
  const failed = [];
  page.on('response', (response) => {
    if (response.status() >= 400) failed.push(response.status() + ' ' + response.url());
  });
  await page.goto(address);
  await page.waitForSelector('.xterm-helper-textarea');
  await waitForRead(page, 1);
  assert.strictEqual(await page.evaluate(() => self.crossOriginIsolated), true, 'the page is cross-origin isolated');
  assert.ok((await screenLines(page)).join('\n').includes('TIME-SERIES ANALYSIS: VARELO PROGRAM'), 'the introduction');
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, [], 'Chromium finds the page installable');
  for (const [icon, size] of [['icons/icon-192.png', 192], ['icons/icon-512.png', 512]]) {
    const png = fs.readFileSync(path.join(pageFolder, icon));
    assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon + ' is ' + size + ' pixels square');
  }
  assert.deepStrictEqual(failed, [], 'nothing the page asks for is missing');
  await page.close();
}

// With the host gone, the page from the worker's cache: it starts and runs.
async function offline(browser, address, server) {
  const ended = new Promise((resolve) => server.process.once('exit', resolve));
  server.process.kill();
  await ended;
  const page = await browser.newPage();
  await page.goto(address + '?seed=7');
  await page.waitForSelector('.xterm-helper-textarea');
  await waitForRead(page, 1);
  assert.strictEqual(await page.evaluate(() => self.crossOriginIsolated), true, 'isolated offline');
  assert.ok((await screenLines(page)).join('\n').includes('TIME-SERIES ANALYSIS: VARELO PROGRAM'), 'the introduction offline');
  await typeLine(page, '');
  await waitForRead(page, 2);
  assert.ok((await screenLines(page)).join('\n').includes('8.  SAVE and EXIT'), 'the main menu offline');
  await page.close();
}

// The files of a folder and its subfolders, by their names within it.
function filesIn(folder, within = '') {
  const files = new Map();
  for (const entry of fs.readdirSync(path.join(folder, within), {withFileTypes: true})) {
    const name = path.join(within, entry.name);
    if (entry.isDirectory()) {
      for (const [inner, bytes] of filesIn(folder, name)) files.set(inner, bytes);
    } else {
      files.set(name, fs.readFileSync(path.join(folder, name)));
    }
  }
  return files;
}

// The page built in two folders: the same files with the same bytes, and no
// absolute path of either build in any of them.
function reproducible() {
  assert.ok(pageBuiltElsewhere, 'a second build to compare (tools/test-web makes it)');
  const here = filesIn(pageFolder);
  const there = filesIn(pageBuiltElsewhere);
  assert.deepStrictEqual([...there.keys()].sort(), [...here.keys()].sort(), 'the same files');
  for (const [name, bytes] of here) assert.ok(bytes.equals(there.get(name)), name + ' is the same in both builds');
  const folders = [sourceRoot, path.resolve(pageFolder, '..'), path.resolve(pageBuiltElsewhere, '..', '..')];
  for (const [name, bytes] of here) {
    for (const folder of folders) assert.ok(!bytes.includes(folder), name + ' names no absolute path (' + folder + ')');
  }
  // nor do the libraries built for the page, which the second build copied
  const web = path.resolve(pageFolder, '..');
  for (const libraries of [path.join(web, 'cairo', 'install', 'lib'), path.join(web, 'nlopt', 'install', 'lib')]) {
    for (const name of fs.readdirSync(libraries).filter((n) => n.endsWith('.a'))) {
      const bytes = fs.readFileSync(path.join(libraries, name));
      for (const folder of folders) assert.ok(!bytes.includes(folder), name + ' names no absolute path (' + folder + ')');
    }
  }
}

// The page in all, fonts included, within 8 MiB.
function pageBytes(folder) {
  let bytes = 0;
  for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
    const named = path.join(folder, entry.name);
    bytes += entry.isDirectory() ? pageBytes(named) : fs.statSync(named).size;
  }
  return bytes;
}

async function main() {
  const answers = sessionAnswers();
  const native = nativeRun(answers);
  const server = await startServer();
  const plain = await startPlainServer();
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
  });
  let failed = 0;
  let checks = 0;
  const check = async (name, body) => {
    ++checks;
    try {
      await body();
      console.log('ok: ' + name);
    } catch (e) {
      ++failed;
      console.log('FAILED: ' + name + '\n' + (e.stack || e));
    }
  };
  try {
    await check('the page is within 8 MiB', () => {
      const bytes = pageBytes(pageFolder);
      console.log('  the page: ' + (bytes / 1048576).toFixed(2) + ' MiB');
      assert.ok(bytes < 8 * 1048576, 'the page has ' + bytes + ' bytes');
    });
    await check('the page built in two folders is the same, byte for byte, and names neither', reproducible);
    await check('a plain static server serves the page, isolated by its worker and installable',
                () => hostedAnywhere(browser, plain.address));
    await check('the whole session in the page from a plain static server matches the native program', async () => {
      const graphs = await wholeSession(browser, plain.address, answers, native, kExact, kScreens.laptop, 'laptop');
      const figures = [...native.files.keys()].filter((n) => n.endsWith('.ps')).length;
      assert.strictEqual(graphs, figures, 'a graph shown on the canvas for each figure written');
    });
    await check('the maximum-likelihood fits in the page match the native program', async () => {
      const fits = nativeRun(kFitAnswers);
      // the native searches converged: the page is compared with fits, not with failures
      assert.match(fits.console, /log-likelihood = {2}-731\.\d{6}\n/, 'the native fit');
      assert.match(fits.console, /Of the 40 samples of 200, 40 were fitted as ARMA\(2, 1\) models/, 'the native cloud');
      assert.doesNotMatch(fits.console, /did not converge/, 'no native search failed');
      await wholeSession(browser, server.address, kFitAnswers, fits, kFitsAgree, kScreens.wide, 'wide');
    });
    await check('the samples of the explore entry in the page are the native program\'s', async () => {
      const explore = nativeRun(kExploreAnswers);
      assert.match(explore.console, /Of the 6000 sample autocorrelations \(300 at each of 20 lags\),/, 'the native ACF shares');
      assert.match(explore.console, /Of the 6000 sample partial autocorrelations/, 'the native PACF shares');
      assert.match(explore.console, /Of the 12600 ordinates inside 0 < w < pi, /, 'the native periodogram shares');
      await wholeSession(browser, server.address, kExploreAnswers, explore, kExploreAgree, kScreens.small, 'small');
    });
    await check('data files are read from the disk and from the examples', () => readingFiles(browser, server.address));
    await check('the PDF, SVG and PNG figures of the page render as the native program\'s', async () => {
      const formAnswers = paintedFormAnswers(answers);
      const forms = nativeRun(formAnswers);
      const written = [...forms.files.keys()].map((n) => path.extname(n).slice(1));
      for (const form of [...kNamedForms, 'eps']) assert.ok(written.includes(form), 'the native program wrote a .' + form);
      await wholeSession(browser, server.address, formAnswers, forms, kPaintedAgree, kScreens.laptop, 'forms');
    });
    await check('a pole dragged on the page keeps the model the native program keeps from the same moves',
                () => movedRoots(browser, server.address));
    await check('opened from the file system the page says why it cannot run', () => fromFileSystem(browser));
    await check('with its host gone the page runs from its worker\'s cache', () => offline(browser, plain.address, plain));
  } finally {
    await browser.close();
    server.process.kill();
    plain.process.kill();
  }
  console.log('web: ' + (checks - failed) + ' passed, ' + failed + ' failed');
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log('FAILED: ' + (e.stack || e));
  process.exit(1);
});
