// A 60 Hz timer whose beats go to a queue of their own, so input events keep
// their queue and their order. Pass n waits for beat n.
#include <allegro5/allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/desktop.h"

static constexpr double PASSES_PER_SECOND = 60.0;
// Passes a busy machine delayed are made up by quicker ones, up to half a
// second's worth; a longer lag (the machine suspended, the program stopped) is
// not, as making it up would race through the world.
static constexpr int64_t MOST_BEATS_MADE_UP = (int64_t)PASSES_PER_SECOND / 2;

static ALLEGRO_TIMER *timer;
static ALLEGRO_EVENT_QUEUE *beats;
static int64_t next_beat;

// The timer and its queue live until Allegro shuts down at exit.
void start_steady_pace() {
    timer = al_create_timer(1.0 / PASSES_PER_SECOND);
    beats = al_create_event_queue();
    if (!timer || !beats) {
        std::fprintf(stderr, "cannot create the 60 Hz timer\n");
        std::exit(1);
    }
    al_register_event_source(beats, al_get_timer_event_source(timer));
    al_start_timer(timer);
}

void wait_for_next_pass() {
    next_beat += 1;
    const int64_t beat = al_get_timer_count(timer);
    if (beat - next_beat > MOST_BEATS_MADE_UP) next_beat = beat - MOST_BEATS_MADE_UP;
    // The count is what counts; the queue's events only wake the wait. Emptied
    // before the count is read, it cannot miss the beat waited for.
    al_flush_event_queue(beats);
    ALLEGRO_EVENT beat_event;
    while (al_get_timer_count(timer) < next_beat)
        al_wait_for_event(beats, &beat_event);
}
