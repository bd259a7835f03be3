// The page's Full screen button, where the browser can fill the screen with a page (an
// installed copy opens filled anyway). It hands the arrow keys back to the game.
export function connectFullscreen(button, canvas) {
  if (!document.fullscreenEnabled) return;
  button.hidden = false;
  const caption = () => {
    button.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  };
  document.addEventListener('fullscreenchange', caption);
  button.addEventListener('click', () => {
    const change = document.fullscreenElement ? document.exitFullscreen()
      : document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    change.catch(() => {}).finally(() => canvas.focus());
  });
}
