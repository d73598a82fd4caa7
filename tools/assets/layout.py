# The colouring screen's fixed geometry, as the pictures need it: where the
# command, group and shade buttons sit, and the calm colours behind them.
TRAY = (255, 244, 214)          # the calm band behind the buttons
PLATE = (255, 253, 244)         # behind the page title

# Button rectangles on the colouring screen (x, y, width, height).
COMMANDS = {
    'Quit': (12, 12, 96, 45), 'Print': (318, 12, 79, 45), 'Clear': (403, 12, 79, 45),
    'Info': (692, 12, 96, 45), 'Up': (267, 543, 53, 45), 'Down': (480, 543, 53, 45),
}
GROUP_X = [114, 165, 216, 267, 488, 539, 590, 641]
SHADE_POS = ([(12, 84 + 51 * k) for k in range(10)] +
             [(62, 543), (114, 543), (165, 543), (216, 543), (539, 543), (590, 543), (641, 543),
              (692, 543), (743, 543)] +
             [(743, 492 - 51 * k) for k in range(9)])
