// The least a page showing the game can cost, whatever it draws: one canvas of the game's
// screen, shown at ?scale=N (2 unless set) with no smoothing, a 160 ms clock that repaints
// ?cells=N scattered 12 x 12 cells (26 unless set, about what ten moving snakes change) and
// a 2 s clock, and three cells repainted per key. bench/web_measure.mjs runs it beside the
// game, so that the game's cost can be told apart from the browser's.
const query = new URLSearchParams(location.search);
const scale = Number(query.get('scale')) || 2;
const cells = query.has('cells') ? Number(query.get('cells')) : 26;
const canvas = document.getElementById('screen');
canvas.style.width = `${552 * scale}px`;
canvas.style.height = `${356 * scale}px`;
const context = canvas.getContext('2d', { alpha: false });
context.fillStyle = '#000000';
context.fillRect(0, 0, 552, 356);

// A few tile-sized pictures to draw from, as the game draws its tiles.
const tiles = Array.from({ length: 8 }, (_, k) => {
  const tile = document.createElement('canvas');
  tile.width = 12;
  tile.height = 12;
  const c = tile.getContext('2d');
  c.fillStyle = `hsl(${k * 45}, 80%, 50%)`;
  c.fillRect(0, 0, 12, 12);
  c.fillStyle = '#ffffff';
  c.fillRect(3, 3, 6, 6);
  return tile;
});

let seed = 1;
const random = limit => {
  seed = (seed * 48271) % 2147483647;
  return seed % limit;
};

let painted = 0;
function showCells(count) {
  for (let k = 0; k < count; ++k) {
    context.drawImage(tiles[random(tiles.length)], 6 + 12 * random(45), 20 + 12 * random(27));
  }
  painted += count;
}

window.floor = { get painted() { return painted; } };
setInterval(() => showCells(cells), 160);
setInterval(() => {}, 2000);
window.addEventListener('keydown', () => showCells(3));
canvas.focus();
