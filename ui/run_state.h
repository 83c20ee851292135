// What one run of the screens holds, and whether it holds settings the owner
// has not generated yet. A new run (the page choosing a card) starts from
// exactly what a process start has.
#pragma once

#include "ui/screen.h"

// Everything a run holds back to its process-start value: the screens'
// first-opening state, both records and their copies, the generation stamp,
// the clock companions, the no-reply flag, the model, the save folder and the
// interface language (which the first Main Setup then takes from the system).
void ResetRun();

// Takes the 3G record, as `open` would store it now, as the one last loaded
// or generated. Called by the 3G pages after the first load and after every
// Generate that verified.
void NoteSendSetSettled(Screen& open);
// The same for the camera record: after the first load and after every
// Generate or Default that verified.
void NoteMenuSettled(Screen& open);

// True when a record, with what the open screen's controls show (null: no
// screen open), differs from what was last loaded or generated. The running
// clock counts only where the clock is typed by hand. Changes nothing.
bool RunHoldsUnsavedSettings(Screen* open);
