// The game's pictures, decoded once from the packed artwork into canvases.
import { pictures } from './art.js';

const decoded = new Map();

function decode(name, zoom) {
  const picture = pictures[name];
  if (!picture) throw new Error(`the artwork has no picture ${name}`);
  const canvas = document.createElement('canvas');
  canvas.width = picture.width * zoom;
  canvas.height = picture.height * zoom;
  const context = canvas.getContext('2d');
  if (zoom !== 1) {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture1(name), 0, 0, canvas.width, canvas.height);
    return canvas;
  }
  const image = context.createImageData(picture.width, picture.height);
  picture.rows.forEach((row, y) => {
    for (let x = 0; x < picture.width; ++x) {
      const colour = picture.colours[row[x]];
      if (colour === null) continue;
      const at = 4 * (y * picture.width + x);
      image.data[at] = parseInt(colour.slice(1, 3), 16);
      image.data[at + 1] = parseInt(colour.slice(3, 5), 16);
      image.data[at + 2] = parseInt(colour.slice(5, 7), 16);
      image.data[at + 3] = 255;
    }
  });
  context.putImageData(image, 0, 0);
  return canvas;
}

function picture1(name) {
  return picture(name, 1);
}

// The picture `name` (an XPM file's name without .xpm), blown up pixel for pixel by `zoom`.
export function picture(name, zoom = 1) {
  const key = `${name}@${zoom}`;
  if (!decoded.has(key)) decoded.set(key, decode(name, zoom));
  return decoded.get(key);
}

// A copy of the picture that can stand on its own in the page (an <img> or a cursor).
export function pictureUrl(name, zoom = 1) {
  return picture(name, zoom).toDataURL('image/png');
}

export function pictureSize(name) {
  return { width: pictures[name].width, height: pictures[name].height };
}
