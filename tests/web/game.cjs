// What the browser tests share: the viewports a player uses, a browser that is always closed,
// and the moments of the game they wait for, seen in its pictures.
"use strict";
const {newProfile, launch} = require("./browser.cjs");
const {kinds} = require("./png.cjs");

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const portrait = {width: 540, height: 960, hasTouch: true};
const landscape = {width: 1280, height: 720, hasTouch: true};

// Runs `body(browser)` in a fresh browser with a fresh profile, closed whatever happens.
async function withBrowser(body, profile = newProfile()) {
  const browser = await launch(profile);
  try {
    return await body(browser, profile);
  } finally {
    await browser.close().catch(() => {});
  }
}

// The menu is up once the play button shows over the sea, the ship has sailed in behind it and
// the tab bar stands along the bottom (the intro's logo has green and orange blocks too, on a
// violet sky).
const menuUp = (p) => p.find(kinds.playGreen, 0, 0.3, 1, 1).share > 0.008 &&
                      p.find(kinds.deckWood).share > 0.005 &&
                      p.find(kinds.sea, 0, 0.3, 1, 0.85).share > 0.3 &&
                      p.find(kinds.tabBar, 0, 0.85, 1, 1).share > 0.1;

// The summary line of an autoplay run: the same JSON line the desktop prints.
async function autoplaySummary(game, ms) {
  const line = await game.line(/^\{.*"levelsWon"/, ms);
  return JSON.parse(line);
}

// Taps the play button of the menu in `picture` and waits until the dock's pale tray stands
// still below the ship, whole on the screen; returns that picture and the tray's rectangle.
async function startPlaying(game, picture, name, press) {
  const play = picture.find(kinds.playGreen, 0, 0.3, 1, 1);
  await press((play.x0 + play.x1) / 2, (play.y0 + play.y1) / 2);
  const below = [0, 0.45, 1, 1];
  const inside = (box) => box.found && box.x0 > 0.01 && box.x1 < 0.99 && box.y1 < 0.99;
  let last = null;
  const playing = await game.until(`${name}_gameplay`, (p) => {
    const box = p.area(kinds.trayPale, ...below, 0.15);
    const still = last && inside(box) && Math.abs(box.y0 - last.y0) < 0.005 &&
                  Math.abs(box.x0 - last.x0) < 0.005;
    last = box;
    return still;
  }, 25000);
  return {playing, tray: playing.area(kinds.trayPale, ...below, 0.15)};
}

module.exports = {phone, portrait, landscape, withBrowser, menuUp, autoplaySummary, startPlaying};
