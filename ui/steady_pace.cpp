// A 60 Hz timer on a queue of its own, so input events keep their queue and
// their order; each pass waits for the timer's next beat.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>

#include "ui/desktop.h"

static constexpr double PASSES_PER_SECOND = 60.0;

static ALLEGRO_EVENT_QUEUE *beats;

// The timer and its queue live until Allegro shuts down at exit.
void start_steady_pace() {
    ALLEGRO_TIMER *timer = al_create_timer(1.0 / PASSES_PER_SECOND);
    beats = al_create_event_queue();
    if (!timer || !beats) {
        std::fprintf(stderr, "cannot create the 60 Hz timer\n");
        std::exit(1);
    }
    al_register_event_source(beats, al_get_timer_event_source(timer));
    al_start_timer(timer);
}

// Beats missed while a pass ran late are dropped: the next pass starts at once
// and the one after on the next beat.
void wait_for_next_pass() {
    al_wait_for_event(beats, nullptr);
    al_flush_event_queue(beats);
}
