// A 60 Hz timer whose beats go to a queue of their own, so input events keep
// their queue and their order. Pass n waits for beat n.
#include <allegro5/allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "desktop/desktop.h"
#include "game/state.h"

static ALLEGRO_TIMER *timer;
static ALLEGRO_EVENT_QUEUE *beats;
static int64_t next_beat;

// The timer and its queue live until Allegro shuts down at exit.
void start_steady_pace() {
    timer = al_create_timer(1.0 / TICKS_PER_SECOND);
    beats = al_create_event_queue();
    if (!timer || !beats) {
        std::fprintf(stderr, "cannot create the 60 Hz timer\n");
        std::exit(1);
    }
    al_register_event_source(beats, al_get_timer_event_source(timer));
    al_start_timer(timer);
}

int64_t beat_of_next_pass(int64_t last_pass_beat, int64_t clock_beat) {
    const int64_t next = last_pass_beat + 1;
    return clock_beat - next > MOST_BEATS_MADE_UP ? clock_beat - MOST_BEATS_MADE_UP : next;
}

void wait_for_next_pass() {
    next_beat = beat_of_next_pass(next_beat, al_get_timer_count(timer));
    // The count is what counts; the queue's events only wake the wait. Emptied
    // before the count is read, it cannot miss the beat waited for.
    al_flush_event_queue(beats);
    ALLEGRO_EVENT beat_event;
    while (al_get_timer_count(timer) < next_beat)
        al_wait_for_event(beats, &beat_event);
}
