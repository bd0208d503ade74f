#pragma once

// The card gamble scene "Blackjack": the table (CardGame) with its deck, buttons, captions and
// sounds, and the card atlases packed from the card art when the scene starts.
void BuildBlackjackScene();
