// starhold-sim --query: what the tests need to know of the rules and the
// colours, answered by the program itself so no test keeps a copy of them.
#pragma once

// argv holds the question and its arguments (see the simulator's usage).
// Returns the exit status: 0, 1 when the question has no answer, 2 for a save
// that cannot be loaded; -1 when it is no question asked the right way.
int answer_query(int argc, char **argv);
