// The floor the web frame benchmark measures the game against: the least a page can do to show
// a play area's canvas on the display's refresh at the game's 30 frames a second.
//   ?w=960&h=1600          the canvas's backing store (the game canvas's size at full sharpness)
//   &blits=N&size=128      each drawn frame also copies one picture (size pixels square) N times
//   &desync                the canvas desynchronized, as the game's is (the browser may show
//                          its frames past the page's layer tree)
// Without blits the canvas only clears. The first clear happens as soon as the script runs,
// as the game's first frame would if nothing had to load for it.
const params = new URLSearchParams(location.search);
const canvas = document.getElementById('game');
canvas.width = Number(params.get('w')) || 960;
canvas.height = Number(params.get('h')) || 1600;
const blits = Number(params.get('blits')) || 0;
const size = Number(params.get('size')) || 128;
const c = canvas.getContext('2d', { alpha: false, desynchronized: params.has('desync') });

// One picture with soft edges and transparency, as most of the game's are.
const picture = document.createElement('canvas');
picture.width = picture.height = size;
const g = picture.getContext('2d');
const glow = g.createRadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2);
glow.addColorStop(0, 'rgba(184,255,240,1)');
glow.addColorStop(0.6, 'rgba(63,214,168,0.8)');
glow.addColorStop(1, 'rgba(27,127,102,0)');
g.fillStyle = glow;
g.fillRect(0, 0, size, size);

let frame = 0;
function draw() {
  c.fillStyle = '#000';
  c.fillRect(0, 0, canvas.width, canvas.height);
  // Spread over the canvas, moving a little each frame as the game's pictures do.
  for (let i = 0; i < blits; i++) {
    const x = ((i * 97 + frame * 3) % (canvas.width - size));
    const y = ((i * 61 + frame * 2) % (canvas.height - size));
    c.drawImage(picture, x, y);
  }
  frame++;
}

draw();
const FRAME_MS = 1000 / 30;
let start = null, drawn = 0;
function tick(t) {
  requestAnimationFrame(tick);
  if (start === null) start = t;
  const due = Math.floor((t - start) / FRAME_MS);
  if (due > drawn) {
    drawn = due;
    draw();
  }
}
requestAnimationFrame(tick);
