// The page's prompts after RETURN, timed in headless Chromium: the bench session
// (bench/session/varelo_session.txt) typed into the page's terminal, and for each
// RETURN the milliseconds from its key going down to the page's hearing that the
// program waits for the next line (its output, sent before, already on the page).
// The first RETURN's time is the program's start; the rest are what a user waits.
//
//   node bench/web_prompts.js PAGE_FOLDER CHROMIUM [ROUNDS]
// prints one line a round: "round <k> <ms of RETURN 1> <ms of RETURN 2> ..."
// (puppeteer-core through NODE_PATH, as for tests/web/page_test.js).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageFolder, chromium, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 3);
const sourceRoot = path.resolve(__dirname, '..');

function sessionAnswers() {
  const text = fs.readFileSync(path.join(sourceRoot, 'bench', 'session', 'varelo_session.txt'), 'utf8');
  const answers = [];
  for (let line of text.split('\n')) {
    if (line.startsWith('##')) continue;
    const comment = line.indexOf('#');
    if (comment >= 0) line = line.slice(0, comment);
    answers.push(line.replace(/[ \t]+$/, ''));
  }
  if (answers[answers.length - 1] === '') answers.pop();
  return answers;
}

// The page's server on a free port: its address, once it has said it.
function serve() {
  const server = childProcess.spawn(process.execPath, [path.join(sourceRoot, 'tools', 'serve-web'), pageFolder, '0'],
                                    {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve) => {
    server.stdout.once('data', (data) => resolve({server, address: data.toString().trim().split('\n')[0]}));
  });
}

async function oneSession(browser, address, answers) {
  const page = await browser.newPage();
  // each RETURN's time, and each time the program waits for a line
  await page.evaluateOnNewDocument(() => {
    window.vareloReturns = [];
    window.vareloReads = [];
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') window.vareloReturns.push(performance.now());
    }, true);
    const original = Worker.prototype.addEventListener;
    Object.defineProperty(Worker.prototype, 'onmessage', {
      set(handler) {
        original.call(this, 'message', (event) => {
          handler(event);
          if (event.data.kind === 'reading') window.vareloReads.push(performance.now());
        });
      },
    });
  });
  await page.goto(address + '?seed=7');
  await page.waitForSelector('.xterm-helper-textarea');
  await page.focus('.xterm-helper-textarea');
  for (let i = 0; i < answers.length; ++i) {
    await page.waitForFunction((n) => window.vareloReads.length >= n, {timeout: 60000, polling: 'raf'}, i + 1);
    if (answers[i].length > 0) await page.keyboard.type(answers[i]);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined, {timeout: 60000});
  const {returns, reads} = await page.evaluate(() => ({returns: window.vareloReturns, reads: window.vareloReads}));
  await page.close();
  // RETURN k (from 0) is answered by read k + 1; the last by the program's end
  return returns.slice(0, reads.length - 1).map((t, k) => reads[k + 1] - t);
}

(async () => {
  const {server, address} = await serve();
  const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                          args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions']});
  try {
    const answers = sessionAnswers();
    for (let round = 0; round < rounds; ++round) {
      const waits = await oneSession(browser, address, answers);
      console.log('round ' + round + ' ' + waits.map((w) => w.toFixed(1)).join(' '));
    }
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => { console.error(e); process.exit(1); });
