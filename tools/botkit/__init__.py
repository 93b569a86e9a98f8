"""The bot that plays laberinto from outside, through the stepping protocol
(`laberinto --headless --stdio`): reading the board from the state answers and pressing
keys as a player would. `tools/bot` is its command line."""
