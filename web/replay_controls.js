// The replay's controls, under the toolbar while a recording is open: play
// or pause, real time or at once, a progress bar, and a slider that moves
// the replay to a chosen action (the program then holds the state after
// it). "End replay" leaves the program as it is and gives the page its own
// input back.
import { el } from './view_tree.js';

// onPlay(), onPause(), onSeek(position), onRealTime(on), onEnd(): the
// user's presses.
export function replayControls({ onPlay, onPause, onSeek, onRealTime, onEnd }) {
  const play = el('button', { id: 'replay-play', class: 'tool', type: 'button' }, 'Play');
  const realTime = el('input', { id: 'replay-real-time', type: 'checkbox' });
  const progress = el('progress', { id: 'replay-progress', max: '1', value: '0', 'aria-label': 'Replay progress' });
  const slider = el('input', {
    id: 'replay-position', type: 'range', min: '0', max: '1', value: '0', step: '1', 'aria-label': 'Replay up to action',
  });
  const where = el('span', { id: 'replay-where' });
  const end = el('button', { id: 'replay-end', class: 'tool', type: 'button' }, 'End replay');
  const panel = el('div', { id: 'replay', class: 'own-row', role: 'group', 'aria-label': 'Replay of a recording' },
    play, el('label', {}, realTime, ' Real time'), progress, slider, where, end);
  panel.hidden = true;
  document.getElementById('toolbar').append(panel);  // a row of its own, below the tools

  let playing = false;
  play.addEventListener('click', () => (playing ? onPause() : onPlay()));
  realTime.addEventListener('change', () => onRealTime(realTime.checked));
  slider.addEventListener('change', () => onSeek(Number(slider.value)));
  end.addEventListener('click', onEnd);

  return {
    // The replay as it stands: { position, length, playing }, or null
    // when there is none.
    show(replay) {
      panel.hidden = replay === null;
      if (!replay) return;
      playing = replay.playing;
      play.textContent = playing ? 'Pause' : 'Play';
      play.disabled = replay.done && !playing;
      realTime.checked = replay.realTime;
      progress.max = slider.max = String(Math.max(1, replay.length));
      progress.value = slider.value = String(replay.position);
      where.textContent = `Action ${replay.position} of ${replay.length}`;
    },
  };
}
