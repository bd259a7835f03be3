// How large the page shows the game. Pixel art stays crisp only when every game pixel covers
// the same whole number of the screen's device pixels, so the page picks that number (the
// zoom); the CSS size of a game pixel (the scale) is the zoom over the device pixel ratio.
import { Constants } from './constants.js';

const [kScreenWidth, kScreenHeight] = Constants.screen;
const kWindowWidth = kScreenWidth + 2;        // the game's screen and the window's frame
const kWindowHeight = 20 + kScreenHeight + 2;  // the menu bar, the screen and the frame
const kMargin = 8;                   // game pixels of teal above the window
const kFileButtons = 60;             // game pixels for the buttons below, on a desktop
// The touch controls, in CSS pixels: beside the board in landscape, below it in portrait.
const kTouchControlsSide = 142;
const kTouchControlsBelow = 176;
const kLargestScale = 8;
const kLargestFittedScale = 6;

export const touchScreen = () =>
  window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
// The layout viewport: unlike innerWidth, it does not grow when a phone zooms out to show a
// page wider than its screen.
const pageWidth = () => document.documentElement.clientWidth;
const pageHeight = () => document.documentElement.clientHeight;
export const landscape = () => pageWidth() > pageHeight();

// On a screen a little too narrow for the next whole zoom (360 CSS px at three device
// pixels each), the page leaves out the board's side frames and the window's sides: the
// board itself, 540 game pixels, then fits. It is the frame's width in the game's layout.
const kSideFrame = 6;
const kTrimmedWidth = kScreenWidth - 2 * kSideFrame;

function fits(scale, touch, trimmed = false) {
  let width = (trimmed ? kTrimmedWidth : kWindowWidth) * scale;
  let height = (kWindowHeight + kMargin) * scale;
  if (!touch) {
    width += 16;
    height += kFileButtons * scale;
  } else if (landscape()) {
    width += 2 * kTouchControlsSide;
  } else {
    height += kTouchControlsBelow;
  }
  return width <= pageWidth() && height <= pageHeight();
}

// The largest whole number of device pixels per game pixel at which the window and the
// controls fit the page; 1 when none does.
function fittingZoom(touch, trimmed) {
  const ratio = window.devicePixelRatio || 1;
  let zoom = Math.floor(kLargestFittedScale * ratio);
  while (zoom > 1 && !fits(zoom / ratio, touch, trimmed)) --zoom;
  return zoom;
}

// The size to show the game at: `asked` is the address's ?scale= (CSS pixels per game
// pixel, or null), kept when it is a whole number that fits. Returns { scale, zoom,
// problem }, the problem being what to tell the player about a scale not taken.
export function chooseScale(asked, touch) {
  const ratio = window.devicePixelRatio || 1;
  const fitted = () => {
    const whole = fittingZoom(touch, false);
    const trimmed = fittingZoom(touch, true);
    const zoom = Math.max(whole, trimmed);
    return { scale: zoom / ratio, zoom, trimmed: trimmed > whole };
  };
  if (asked === null) return { ...fitted(), problem: '' };
  if (!/^[0-9]+$/.test(asked) || Number(asked) < 1 || Number(asked) > kLargestScale) {
    return { ...fitted(), problem: `?scale= takes a whole number 1..${kLargestScale}, not ` +
      `'${asked}': the game takes the size that fits the window.` };
  }
  const scale = Number(asked);
  let largest = scale;
  while (largest > 1 && !fits(largest, touch)) --largest;
  if (largest < scale) {
    return { scale: largest, zoom: Math.max(1, Math.round(largest * ratio)), problem: `?scale=${scale} does not ` +
      `fit the window (${pageWidth()} x ${pageHeight()}): using ${largest}.` };
  }
  return { scale, zoom: Math.max(1, Math.round(scale * ratio)), problem: '' };
}

// Shows the page at `scale`; the window starts on a whole CSS pixel so its game pixels
// stay whole too.
export function applyScale({ scale, trimmed = false }) {
  const root = document.documentElement.style;
  const ratio = window.devicePixelRatio || 1;
  root.setProperty('--scale', scale);
  root.setProperty('--zoom', scale * ratio);
  root.setProperty('--ratio', ratio);
  root.setProperty('--trim', `${trimmed ? kSideFrame * scale : 0}px`);
  document.body.classList.toggle('trimmed', trimmed);
  root.setProperty('--trimmed-width', `${kTrimmedWidth * scale}px`);
  const width = (trimmed ? kTrimmedWidth : kWindowWidth) * scale;
  const left = Math.max(0, Math.floor((pageWidth() - width) / 2));
  root.setProperty('--window-left', `${left}px`);
}
