/*
 * Holds the runner's help as one fixed text, which startProgram prints to standard output when
 * --help or -h is given.
 */
#include "desktop/runner.h"

// The text is a raw string literal: line breaks, quotes and column spacing reach the terminal
// exactly as typed, so re-indenting the source changes the output. It starts right behind the
// opening parenthesis, which avoids a blank first line, and ends with its own line break, since
// startProgram adds none. A closing parenthesis directly followed by a double quote would end the
// literal early. The pointer refers to static storage, so callers never free it. Nothing ties the
// usage line to parseOptions or the table to the command reader; a new option or command has to be
// added here by hand.
const char* runnerHelp() {
    return R"(cakeparade --headless [--res DIR] [--writable DIR] [--seed N] [--no-render | --shots-only] [--live-loading] [--script FILE | -]

Plays the game without a window, one command per line ('#' starts a comment). Commands that
print write one JSON object per line to standard output. A bad line stops the run with exit
status 2 and names the line on standard error. Coordinates are design units (1920 x 1080,
origin bottom-left). --no-render draws nothing and decodes no picture; --shots-only draws the
pictures asked for (shot, the game's photographs) but no frame; --live-loading lets frames go on
without waiting for pictures still being decoded, as in a window (for measuring frame times;
screenshots still wait for every picture).

  wait S                       advance round(S x 60) frames
  frames N                     advance N frames
  down|move|up|cancel ID X Y   one touch event of finger ID, dispatched at the next frame
  tap X Y                      down, one frame, up at the same point, one frame
  tapnode PATH                 tap at the centre of the node's world bounding box
  drag X1 Y1 X2 Y2 S           down, one move per frame over S seconds, up at the end point
  pinch X Y D1 D2 S            two fingers D1 apart on a horizontal line through (X, Y) move
                               to D2 apart over S seconds, then lift
  back                         the device back key as the host posts it: handled at the next
                               frame, after that frame's touches
  background, foreground       the application lifecycle calls
  compress                     the host's compression notice
  seed N                       seed both random generators
  set KEY VALUE, del KEY       write (true, false or an integer) or delete a store key
  scene                        {"scene": CLASS, "transition": BOOL}
  store                        {"store": {KEY: VALUE, ...}}
  node PATH                    {"node": {...}} or {"node": null}
  tree                         {"tree": ...} the running scene as nested nodes
  sounds                       {"sounds": [...]} audio calls since the last sounds
  files                        {"files": [...]} names in the writable folder
  stats                        {"stats": {...}} the last frame's draw calls, quads and times,
                               live nodes, running actions, particle systems, cached textures
  shot FILE                    write a PNG of the current frame (1920 x 1080) to a new path
                               or over a regular file; anything else is refused
  quit                         end the run (end of input does the same)

PATH is a list of node names separated by '/': the first node, depth first from the running
scene, whose chain of names ends with the given ones.
)";
}
