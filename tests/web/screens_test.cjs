// The browser build in headless chromium, as a player sees it: the menu and gameplay whole on a
// tall phone and in a landscape window, and a touch and a click that send a block to the dock.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const {startServer, GamePage} = require("./browser.cjs");
const {kinds} = require("./png.cjs");
const {phone, landscape, withBrowser, menuUp, startPlaying} = require("./game.cjs");

let server;
test.before(async () => {
  server = await startServer();
});
test.after(() => server && server.stop());

test("menu and gameplay are drawn whole on a phone in portrait and in a landscape window",
     async () => {
  await withBrowser(async (browser) => {
    for (const [name, viewport] of [["phone", phone], ["landscape", landscape]]) {
      const game = await GamePage.open(browser, `${server.url}?seed=3`, viewport);
      await game.line(/zorvik: first frame/, 30000);
      const menu = await game.until(`whole_${name}_menu`, menuUp, 40000);
      const play = menu.find(kinds.playGreen, 0, 0.3, 1, 1);
      assert.ok(play.x0 > 0.01 && play.x1 < 0.99 && play.y1 < 0.99,
                `${name}: the play button is inside the screen (${JSON.stringify(play)})`);
      assert.ok(menu.find(kinds.coinGold, 0, 0, 1, 0.2).share > 0.003,
                `${name}: the gold coin of the currency bar at the top`);
      const bar = menu.find(kinds.tabBar, 0, 0.8, 1, 1);
      assert.ok(bar.share > 0.1 && bar.y1 > 0.97, `${name}: the tab bar along the bottom`);
      assert.ok(menu.find(kinds.sea, 0, 0.3, 1, 0.8).share > 0.3, `${name}: the sea around the ship`);
      // Gameplay: the dock's tray whole (startPlaying waits for that), the coin still shown.
      const {playing} = await startPlaying(game, menu, `whole_${name}`, (x, y) => game.tap(x, y));
      assert.ok(playing.find(kinds.coinGold, 0, 0, 1, 0.2).share > 0.003,
                `${name}: the gold coin stays in gameplay`);
      await game.page.close();
    }
  });
});

test("a touch on a phone and a click in a landscape window send a block to the dock", async () => {
  await withBrowser(async (browser) => {
    for (const [name, viewport, input] of [["touch", phone, "tap"], ["click", landscape, "click"]]) {
      const game = await GamePage.open(browser, `${server.url}?seed=3`, viewport);
      const press = (x, y) => (input === "tap" ? game.tap(x, y) : game.click(x, y));
      const menu = await game.until(`${name}_menu`, menuUp, 40000);
      const {playing, tray} = await startPlaying(game, menu, name, press);
      const dock = [tray.x0, tray.y0, tray.x1, tray.y1];
      assert.ok(playing.find(kinds.blockPurple, ...dock).share < 0.01, `${name}: the dock starts empty`);
      // Level 1's blocks are purple: press the middle of the lowest one on screen.
      const blocks = playing.find(kinds.blockPurple, 0, 0, 1, tray.y0);
      assert.ok(blocks.share > 0, `${name}: level 1's blocks are on the ship`);
      const lowest = playing.find(kinds.blockPurple, blocks.x0, blocks.y1 - 0.02, blocks.x1, blocks.y1);
      await press((lowest.x0 + lowest.x1) / 2, blocks.y1 - 0.025);
      await game.until(`${name}_docked`,
                       (p) => p.find(kinds.blockPurple, ...dock).share > 0.03, 10000);
      await game.page.close();
    }
  });
});
