// tools/serve-web on a folder of its own, on a free loopback port: what it serves,
// what it refuses, and that no request ends it. Needs node only (no browser).
//
//   node --test tests/web/serve_web_test.js
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const readline = require('readline');
const {test, before, after} = require('node:test');

const serveWeb = path.resolve(__dirname, '..', '..', 'tools', 'serve-web');
let scratch;
let server;
let address;

// The server on a page folder with a file, a subfolder, a link inside to the
// file, a link out of the folder to a file beside it, and a link out to a folder.
before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-web-'));
  const page = path.join(scratch, 'page');
  fs.mkdirSync(path.join(page, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(page, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(page, 'sub', 'data.txt'), 'inside');
  fs.writeFileSync(path.join(scratch, 'secret.txt'), 'outside');
  fs.mkdirSync(path.join(scratch, 'elsewhere'));
  fs.writeFileSync(path.join(scratch, 'elsewhere', 'other.txt'), 'outside too');
  fs.symlinkSync(path.join(page, 'sub', 'data.txt'), path.join(page, 'inner.txt'));
  fs.symlinkSync(path.join(scratch, 'secret.txt'), path.join(page, 'secret.txt'));
  fs.symlinkSync('../elsewhere', path.join(page, 'sub', 'away'));
  server = childProcess.spawn(process.execPath, [serveWeb, page, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const lines = readline.createInterface({input: server.stdout});
  address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('serve-web printed no address')), 10000);
    lines.once('line', (line) => {
      clearTimeout(timer);
      resolve(new URL(line.trim()));
    });
    server.once('exit', (code) => reject(new Error(`serve-web ended with ${code}`)));
  });
  assert.strictEqual(address.hostname, '127.0.0.1');
});

after(() => {
  if (server && server.exitCode === null) server.kill();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// One request with the path as it is written (not normalised by a URL parser);
// the status and the body, within 5 seconds.
function request(method, rawPath) {
  return new Promise((resolve, reject) => {
    const r = http.request({host: address.hostname, port: address.port, method, path: rawPath, timeout: 5000},
      (response) => {
        let body = '';
        response.setEncoding('utf8');
        response.on('data', (chunk) => { body += chunk; });
        response.on('end', () => resolve({status: response.statusCode, body, headers: response.headers}));
      });
    r.on('timeout', () => r.destroy(new Error(`no answer to ${method} ${rawPath}`)));
    r.on('error', reject);
    r.end();
  });
}

test('files inside the folder are served, links inside it followed', async () => {
  const cases = [
    ['/', 200, '<p>page</p>'],
    ['/index.html', 200, '<p>page</p>'],
    ['/sub/data.txt', 200, 'inside'],
    ['/inner.txt', 200, 'inside'],
    ['/sub/../sub/data.txt', 200, 'inside'],
    ['/nothing.txt', 404, 'not found'],
    ['/sub', 404, 'not found'],
  ];
  for (const [wanted, status, body] of cases) {
    const answer = await request('GET', wanted);
    assert.deepStrictEqual([answer.status, answer.body], [status, body], wanted);
  }
  const head = await request('HEAD', '/sub/data.txt');
  assert.deepStrictEqual([head.status, head.body, head.headers['content-type']],
    [200, '', 'text/plain; charset=utf-8']);
});

test('nothing outside the folder is served, by a link or by dots', async () => {
  for (const wanted of ['/secret.txt', '/sub/away/other.txt', '/../secret.txt', '/%2e%2e/secret.txt',
    '/sub/%2e%2e%2f%2e%2e%2fsecret.txt']) {
    const answer = await request('GET', wanted);
    assert.deepStrictEqual([answer.status, answer.body], [404, 'not found'], wanted);
  }
});

test('a path that cannot be decoded or holds a NUL is a bad request, and the server goes on', async () => {
  for (const wanted of ['/%00', '/index.html%00.txt', '/%E0%A4%A', '/%']) {
    const answer = await request('GET', wanted);
    assert.deepStrictEqual([answer.status, answer.body], [400, 'bad request'], wanted);
    const next = await request('GET', '/index.html');
    assert.deepStrictEqual([next.status, next.body], [200, '<p>page</p>'], `after ${wanted}`);
  }
});

test('methods other than GET and HEAD are not allowed', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    const answer = await request(method, '/index.html');
    assert.deepStrictEqual([answer.status, answer.body, answer.headers.allow],
      [405, 'method not allowed', 'GET, HEAD'], method);
  }
  assert.strictEqual(server.exitCode, null, 'the server ended');
});
