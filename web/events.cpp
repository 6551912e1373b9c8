// The event queue: the page pushes keyboard and mouse events as they happen,
// the game takes them one at a time.
#include <allegro5/allegro.h>
#include <emscripten.h>

#include "web/page.h"

struct ALLEGRO_EVENT_SOURCE {
    unsigned bit;
};
static ALLEGRO_EVENT_SOURCE keyboard{1}, mouse{2}, display_source{4};

// A ring of fixed size; events beyond it are dropped, as the game works off
// at most one event per frame.
static constexpr unsigned QUEUE_SIZE = 256;
struct ALLEGRO_EVENT_QUEUE {
    unsigned sources;
    ALLEGRO_EVENT events[QUEUE_SIZE];
    unsigned head, count;
};
static ALLEGRO_EVENT_QUEUE queue;

bool al_install_keyboard() {
    starhold_js_install_keyboard();
    return true;
}

bool al_install_mouse() {
    starhold_js_install_mouse();
    return true;
}

ALLEGRO_EVENT_SOURCE *al_get_keyboard_event_source() {
    return &keyboard;
}

ALLEGRO_EVENT_SOURCE *al_get_mouse_event_source() {
    return &mouse;
}

ALLEGRO_EVENT_SOURCE *al_get_display_event_source(ALLEGRO_DISPLAY *) {
    return &display_source;
}

ALLEGRO_EVENT_QUEUE *al_create_event_queue() {
    queue = ALLEGRO_EVENT_QUEUE{};
    return &queue;
}

void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE *destroyed) {
    destroyed->sources = 0;
    destroyed->count = 0;
}

void al_register_event_source(ALLEGRO_EVENT_QUEUE *to, ALLEGRO_EVENT_SOURCE *source) {
    to->sources |= source->bit;
}

bool al_get_next_event(ALLEGRO_EVENT_QUEUE *from, ALLEGRO_EVENT *event) {
    if (from->count == 0) return false;
    *event = from->events[from->head];
    from->head = (from->head + 1) % QUEUE_SIZE;
    from->count -= 1;
    return true;
}

// Called by the page: a key down carries its keycode in a; mouse events carry
// x, y and the button.
extern "C" EMSCRIPTEN_KEEPALIVE void starhold_web_push_event(int type, int a, int b, int c) {
    const bool from_keyboard = type == ALLEGRO_EVENT_KEY_DOWN;
    if (!(queue.sources & (from_keyboard ? keyboard.bit : mouse.bit))) return;
    if (queue.count == QUEUE_SIZE) return;
    ALLEGRO_EVENT &event = queue.events[(queue.head + queue.count) % QUEUE_SIZE];
    if (from_keyboard)
        event.keyboard = ALLEGRO_KEYBOARD_EVENT{(ALLEGRO_EVENT_TYPE)type, a};
    else
        event.mouse = ALLEGRO_MOUSE_EVENT{(ALLEGRO_EVENT_TYPE)type, a, b, (unsigned)c};
    queue.count += 1;
}
