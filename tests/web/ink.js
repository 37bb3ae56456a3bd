// Rendered figures for the page test, as the native figure tests read them
// (tests/support/raster.h): grey images from the files pdftoppm (PGM) and
// rsvg-convert or Cairo (PNG) write, and how far the ink of one lies from the ink
// of another.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// A grey image: `grey` row by row, 0 black .. 255 white; a pixel darker than
// `inkBelow` is ink (128; 250 for any ink at all, the faint edges of a thin line).
function image(width, height, grey) {
  return {width, height, grey, inkBelow: 128};
}

function anyInk(picture) {
  return Object.assign({}, picture, {inkBelow: 250});
}

function isInk(picture, x, y) {
  return picture.grey[y * picture.width + x] < picture.inkBelow;
}

function inkCount(picture) {
  let count = 0;
  for (const g of picture.grey) if (g < picture.inkBelow) ++count;
  return count;
}

// A binary PGM (P5) of 8-bit samples, as pdftoppm -gray writes it.
function readPgm(file) {
  const bytes = fs.readFileSync(file);
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (bytes[at] === 0x23 || /\s/.test(String.fromCharCode(bytes[at]))) {
      if (bytes[at] === 0x23) while (bytes[at] !== 0x0a) ++at;
      ++at;
    }
    let field = '';
    while (!/\s/.test(String.fromCharCode(bytes[at]))) field += String.fromCharCode(bytes[at++]);
    fields.push(field);
  }
  ++at;  // the one blank after the header
  if (fields[0] !== 'P5' || fields[3] !== '255') throw new Error(file + ' is not an 8-bit binary PGM');
  const width = Number(fields[1]), height = Number(fields[2]);
  return image(width, height, Uint8Array.from(bytes.subarray(at, at + width * height)));
}

// A PNG of 8-bit samples, not interlaced (grey, grey and alpha, RGB or RGBA), as
// grey over white: the mean of the colour's channels, blended by its alpha.
function readPng(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error(file + ' is not a PNG');
  let at = 8;
  let width = 0, height = 0, kind = 0, depth = 0, interlaced = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      kind = body[9];
      interlaced = body[12];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 4: 2, 6: 4}[kind];
  if (depth !== 8 || !channels || interlaced) throw new Error(file + ': a PNG of a kind not read here');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  const grey = new Uint8Array(width * height);
  const colours = kind === 0 || kind === 4 ? 1 : 3;
  for (let p = 0; p < width * height; ++p) {
    let sum = 0;
    for (let c = 0; c < colours; ++c) sum += rows[p * channels + c];
    const alpha = kind === 4 || kind === 6 ? rows[p * channels + channels - 1] / 255 : 1;
    grey[p] = Math.round((sum / colours) * alpha + 255 * (1 - alpha));
  }
  return image(width, height, grey);
}

// The farthest any ink pixel of `a` lies from ink of `b`, in pixels, looked for
// within `radius` (radius + 1 when none is found there), and where it lies.
function inkDistance(a, b, radius) {
  const width = Math.min(a.width, b.width), height = Math.min(a.height, b.height);
  let worst = 0, at = null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (!isInk(a, x, y)) continue;
      let nearest = radius + 1;
      for (let dy = -radius; dy <= radius && nearest > 0; ++dy) {
        for (let dx = -radius; dx <= radius; ++dx) {
          const u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= b.width || v >= b.height || !isInk(b, u, v)) continue;
          nearest = Math.min(nearest, Math.hypot(dx, dy));
        }
      }
      if (nearest > worst) {
        worst = nearest;
        at = [x, y];
      }
    }
  }
  return {distance: worst, at: at};
}

module.exports = {anyInk, inkCount, inkDistance, readPgm, readPng};
