#!/usr/bin/env python3
# Time from a click on a shade button to the first sample of its click sound leaving the
# program, for the real program (the SDL build) on $DISPLAY.
#   bench/audio/click_to_sound.py PROGRAM [CLICKS]
# Runs PROGRAM windowed, without music, with SDL's disk audio driver writing into a pipe
# that this script reads as it comes (the driver writes each buffer as soon as it is
# pulled, once per buffer of real time, as a sound card pulls); leaves the intro, then
# clicks shade buttons (xdotool) every 0.6 to 1.1 s, so that the paused device stays open.
# A sound card plays a pulled buffer after the ones it holds: add its own queue (about one
# buffer) to hear the whole latency. Prints the least, median, mean and largest.
import array, os, random, subprocess, sys, tempfile, threading, time

program = os.path.abspath(sys.argv[1])
clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 20
work = tempfile.mkdtemp()
runtime = os.path.join(work, 'run')
os.mkdir(runtime, 0o700)
pipe = os.path.join(work, 'audio')
os.mkfifo(pipe)
env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(work, 'data'),
           SDL_AUDIODRIVER='disk', SDL_DISKAUDIOFILE=pipe)
child = subprocess.Popen([program, '--data-dir', os.path.join(work, 'pages'), '--no-music', '--windowed'],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
onsets = []  # when sound followed silence in what the driver wrote


def read_audio():
    silent = True
    audio = open(pipe, 'rb', buffering=0)
    while True:
        chunk = audio.read(512)  # 64 stereo float frames
        if not chunk:  # the device was closed; the next sound opens it again
            audio = open(pipe, 'rb', buffering=0)
            silent = True
            continue
        now = time.monotonic()
        samples = array.array('f')
        samples.frombytes(chunk[:len(chunk) // 4 * 4])
        sounding = any(abs(s) > 1e-6 for s in samples)
        if sounding and silent:
            onsets.append(now)
        silent = not sounding


def xdotool(*arguments):
    subprocess.run(['xdotool', *arguments], env=env, check=True)


threading.Thread(target=read_audio, daemon=True).start()
time.sleep(3)
xdotool('key', 'Return')  # leaves the intro
time.sleep(1.5)
# The window is centred on the display; the left column of shade buttons.
width, height = (int(v) for v in subprocess.run(['xdotool', 'getdisplaygeometry'], env=env, check=True,
                                                 capture_output=True, text=True).stdout.split())
left, top = (width - 800) // 2, (height - 600) // 2
shades = [(left + 34, top + 156 + 51 * k) for k in range(6)]
latencies = []
for i in range(clicks + 2):  # the first two open the device
    x, y = shades[i % len(shades)]
    xdotool('mousemove', str(x), str(y))
    time.sleep(0.05)
    heard = len(onsets)
    clicked = time.monotonic()
    xdotool('click', '1')
    time.sleep(0.4)
    if i >= 2 and len(onsets) > heard:
        latencies.append((onsets[heard] - clicked) * 1000)
    time.sleep(random.uniform(0.2, 0.7))
child.terminate()
child.wait()
subprocess.run(['rm', '-rf', work])
if not latencies:
    sys.exit('no click sound was heard')
latencies.sort()
print(f'{len(latencies)} clicks, click to the first sample of its sound written: least {latencies[0]:.1f}, '
      f'median {latencies[len(latencies) // 2]:.1f}, mean {sum(latencies) / len(latencies):.1f}, '
      f'largest {latencies[-1]:.1f} ms')
