// Reads the PNG screenshots chromium makes (8-bit RGB or RGBA, not interlaced) and answers what a
// player sees in a part of the picture: where colours of one kind lie, and how much of it they cover.
"use strict";
const zlib = require("zlib");

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function decode(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`unsupported PNG (depth ${depth}, colour ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      const value = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      line[i] = (source[i] + value) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) pixels[(y * width + x) * 3 + c] = line[x * channels + c];
    [previous, line] = [line, previous];
  }
  return {width, height, pixels};
}

class Picture {
  constructor(buffer) {
    Object.assign(this, decode(buffer));
  }

  // Colour 0..1 of the pixel at (x, y) in pixels from the top left.
  at(x, y) {
    const i = (y * this.width + x) * 3;
    return {r: this.pixels[i] / 255, g: this.pixels[i + 1] / 255, b: this.pixels[i + 2] / 255};
  }

  // Where pixels of one kind lie (fractions of the picture), and what share of it they cover.
  find(kind, x0 = 0, y0 = 0, x1 = 1, y1 = 1) {
    const box = {x0: 1, y0: 1, x1: 0, y1: 0, share: 0};
    let total = 0, hits = 0;
    this.each(x0, y0, x1, y1, 2, (colour, x, y) => {
      ++total;
      if (!kind(colour)) return;
      ++hits;
      box.x0 = Math.min(box.x0, x / this.width);
      box.y0 = Math.min(box.y0, y / this.height);
      box.x1 = Math.max(box.x1, (x + 1) / this.width);
      box.y1 = Math.max(box.y1, (y + 1) / this.height);
    });
    box.share = total ? hits / total : 0;
    return box;
  }

  // The rectangle where pixels of one kind are dense: the rows and then the columns in which at
  // least `least` of the samples are of that kind (stray sparkles of the same colour stay out).
  area(kind, x0 = 0, y0 = 0, x1 = 1, y1 = 1, least = 0.3) {
    // The lines (rows or columns) of a rectangle in which the kind is dense.
    const denseLines = (left, top, right, bottom, lineOf) => {
      const lines = new Map();
      this.each(left, top, right, bottom, 2, (colour, x, y) => {
        const line = lines.get(lineOf(x, y)) || [0, 0];
        line[0] += kind(colour) ? 1 : 0;
        line[1] += 1;
        lines.set(lineOf(x, y), line);
      });
      return [...lines].filter(([, [hits, all]]) => hits / all >= least).map(([at]) => at);
    };
    const dense = denseLines(x0, y0, x1, y1, (x, y) => y);
    if (!dense.length) return {x0: 1, y0: 1, x1: 0, y1: 0, found: false};
    const top = Math.min(...dense), bottom = Math.max(...dense) + 1;
    const wide = denseLines(x0, top / this.height, x1, bottom / this.height, (x) => x);
    return {x0: Math.min(...wide) / this.width, y0: top / this.height,
            x1: (Math.max(...wide) + 1) / this.width, y1: bottom / this.height, found: true};
  }

  each(x0, y0, x1, y1, step, visit) {
    const left = Math.floor(x0 * this.width), right = Math.ceil(x1 * this.width);
    const top = Math.floor(y0 * this.height), bottom = Math.ceil(y1 * this.height);
    for (let y = top; y < bottom; y += step)
      for (let x = left; x < right; x += step) visit(this.at(x, y), x, y);
  }
}

// Colours a player names.
const kinds = {
  playGreen: (c) => c.g > 0.6 && c.g > c.r + 0.2 && c.g > c.b + 0.2,
  sea: (c) => c.b > c.r + 0.2 && c.b > 0.5 && c.g > c.r,  // cyan-blue, never the violet sky
  coinGold: (c) => c.r > 0.85 && c.g > 0.55 && c.b < 0.35,
  blockPurple: (c) => c.b > c.g + 0.2 && c.r > c.g + 0.1,
  trayPale: (c) => c.b > 0.9 && c.r > 0.75 && c.g > 0.82,
  deckWood: (c) => c.r > 0.7 && c.g > 0.5 && c.b < 0.6 && c.r > c.b + 0.2,
  tabBar: (c) => c.r < 0.3 && c.g < 0.3 && c.b < 0.4 && c.b > c.r + 0.05,  // the menu's dark bar
};

module.exports = {Picture, kinds};
