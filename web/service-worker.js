// The page's service worker: it makes the page cross-origin isolated on any host,
// and keeps it for use offline.
//
// The program waits for its lines in a Web Worker on shared memory, which the
// browser gives only to a page whose responses carry Cross-Origin-Opener-Policy:
// same-origin and Cross-Origin-Embedder-Policy: require-corp. A plain static host
// (python3 -m http.server, GitHub Pages, a university's web space) sends neither.
// Every response of the page's own origin passes through here and is given the two
// headers (and Cross-Origin-Resource-Policy: same-origin) where the host left them
// out; what the host does send is kept. page.js registers this worker and reloads
// the page once, so that the page itself is served through it.
//
// Offline: the page's files are fetched into a cache when the worker is installed,
// and every response of the origin is kept there as it passes. Each request goes to
// the host first (a page put up again is seen at once) and is answered from the
// cache when the host cannot be reached.
'use strict';

const kCache = 'varelo-page';
// the files of the page (make web puts them in the folder beside this one)
const kPageFiles = [
  './', 'index.html', 'page.js', 'varelo.js', 'varelo.wasm', 'manifest.webmanifest',
  'favicon.png', 'icons/icon-192.png', 'icons/icon-512.png', 'xterm/xterm.js', 'xterm/xterm.css',
];

const kIsolation = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

self.addEventListener('install', (event) => {
  // a file that cannot be fetched now is cached when it is first used
  event.waitUntil(caches.open(kCache)
    .then((cache) => Promise.all(kPageFiles.map((file) => cache.add(file).catch(() => {}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// The response with the isolation headers the host did not send. Opaque responses
// (another origin's) cannot be changed and are passed on as they are.
function isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  let added = false;
  for (const [name, value] of Object.entries(kIsolation)) {
    if (!headers.has(name)) {
      headers.set(name, value);
      added = true;
    }
  }
  if (!added) return response;
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers: headers});
}

async function answer(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    // whole responses only (a range's part cannot be cached); a copy that cannot be
    // kept leaves the answer as it is
    if (response.status === 200 && request.method === 'GET') {
      await cache.put(request, response.clone()).catch(() => {});
    }
    return isolated(response);
  } catch (failure) {
    // no host: the cached copy, the page itself for any address of the folder
    const cached = await cache.match(request, {ignoreSearch: true}) ||
                   (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    if (cached) return isolated(cached);
    throw failure;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  // only-if-cached from another origin's context is refused by fetch(): leave it to the browser
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(answer(request));
});
