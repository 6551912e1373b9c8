// The part of Allegro 5.2's core that Starhold uses, for the page build: the
// same names, values and meanings, implemented in platform/web/ on a canvas, DOM events
// and Emscripten's file system.
#pragma once

#include <cstddef>

// Colours are not premultiplied; drawing blends them the way Allegro's default
// blender (one, inverse alpha) does.
struct ALLEGRO_COLOR {
    float r, g, b, a;
};
ALLEGRO_COLOR al_map_rgb(unsigned char r, unsigned char g, unsigned char b);
ALLEGRO_COLOR al_map_rgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a);

bool al_init();

// Display: the page's canvas.
struct ALLEGRO_DISPLAY;
struct ALLEGRO_BITMAP;
enum { ALLEGRO_RESIZABLE = 1 << 4, ALLEGRO_FULLSCREEN_WINDOW = 1 << 9 };
struct ALLEGRO_MONITOR_INFO {
    int x1, y1, x2, y2;
};
int al_get_num_video_adapters();
// The kept display of the saved game, or else the page's game area.
bool al_get_monitor_info(int adapter, ALLEGRO_MONITOR_INFO *info);
void al_set_new_display_flags(int flags);
enum { ALLEGRO_VSYNC = 26 };
enum { ALLEGRO_DONTCARE, ALLEGRO_REQUIRE, ALLEGRO_SUGGEST };
void al_set_new_display_option(int option, int value, int importance); // frames follow the page's
ALLEGRO_DISPLAY *al_create_display(int width, int height);
void al_destroy_display(ALLEGRO_DISPLAY *display);
int al_get_display_flags(ALLEGRO_DISPLAY *display);   // resizable: it follows the window
bool al_acknowledge_resize(ALLEGRO_DISPLAY *display); // takes the game area's present size
int al_get_display_width(ALLEGRO_DISPLAY *display);
int al_get_display_height(ALLEGRO_DISPLAY *display);
void al_clear_to_color(ALLEGRO_COLOR colour);
void al_flip_display();
void al_hold_bitmap_drawing(bool hold); // the canvas draws each call at once

// Transforms: x' = m[0][0] x + m[1][0] y + m[3][0], y' = m[0][1] x + m[1][1] y + m[3][1].
struct ALLEGRO_TRANSFORM {
    float m[4][4];
};
void al_identity_transform(ALLEGRO_TRANSFORM *trans);
void al_copy_transform(ALLEGRO_TRANSFORM *dest, const ALLEGRO_TRANSFORM *src);
void al_translate_transform(ALLEGRO_TRANSFORM *trans, float x, float y);
void al_scale_transform(ALLEGRO_TRANSFORM *trans, float sx, float sy);
void al_compose_transform(ALLEGRO_TRANSFORM *trans, const ALLEGRO_TRANSFORM *other);
void al_transform_coordinates(const ALLEGRO_TRANSFORM *trans, float *x, float *y);
void al_use_transform(const ALLEGRO_TRANSFORM *trans);
const ALLEGRO_TRANSFORM *al_get_current_transform();

// Events: keyboard and mouse from the page; the display's source sends nothing.
typedef unsigned int ALLEGRO_EVENT_TYPE;
enum {
    ALLEGRO_EVENT_KEY_DOWN = 10,
    ALLEGRO_EVENT_MOUSE_AXES = 20,
    ALLEGRO_EVENT_MOUSE_BUTTON_DOWN = 21,
    ALLEGRO_EVENT_MOUSE_BUTTON_UP = 22,
    ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY = 24,
};
struct ALLEGRO_KEYBOARD_EVENT {
    ALLEGRO_EVENT_TYPE type;
    int keycode;
};
struct ALLEGRO_MOUSE_EVENT {
    ALLEGRO_EVENT_TYPE type;
    int x, y;
    unsigned int button; // 1 primary, 2 secondary, 3 middle
    int dz;              // wheel steps, away from the user positive
};
union ALLEGRO_EVENT {
    ALLEGRO_EVENT_TYPE type;
    ALLEGRO_KEYBOARD_EVENT keyboard;
    ALLEGRO_MOUSE_EVENT mouse;
};
struct ALLEGRO_EVENT_SOURCE;
struct ALLEGRO_EVENT_QUEUE;
bool al_install_keyboard();
bool al_install_mouse();
ALLEGRO_EVENT_QUEUE *al_create_event_queue();
void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE *queue);
ALLEGRO_EVENT_SOURCE *al_get_keyboard_event_source();
ALLEGRO_EVENT_SOURCE *al_get_mouse_event_source();
ALLEGRO_EVENT_SOURCE *al_get_display_event_source(ALLEGRO_DISPLAY *display);
void al_register_event_source(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT_SOURCE *source);
bool al_get_next_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event);
bool al_peek_next_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *event); // leaves it queued
bool al_drop_next_event(ALLEGRO_EVENT_QUEUE *queue);

// Key codes: those the game reads and the rest of the letters, digits and
// keypad keys, which the page also sends (library_input.js takes them from
// here), all with Allegro's values.
enum {
    ALLEGRO_KEY_A = 1,
    ALLEGRO_KEY_B = 2,
    ALLEGRO_KEY_C = 3,
    ALLEGRO_KEY_D = 4,
    ALLEGRO_KEY_E = 5,
    ALLEGRO_KEY_F = 6,
    ALLEGRO_KEY_G = 7,
    ALLEGRO_KEY_H = 8,
    ALLEGRO_KEY_I = 9,
    ALLEGRO_KEY_J = 10,
    ALLEGRO_KEY_K = 11,
    ALLEGRO_KEY_L = 12,
    ALLEGRO_KEY_M = 13,
    ALLEGRO_KEY_N = 14,
    ALLEGRO_KEY_O = 15,
    ALLEGRO_KEY_P = 16,
    ALLEGRO_KEY_Q = 17,
    ALLEGRO_KEY_R = 18,
    ALLEGRO_KEY_S = 19,
    ALLEGRO_KEY_T = 20,
    ALLEGRO_KEY_U = 21,
    ALLEGRO_KEY_V = 22,
    ALLEGRO_KEY_W = 23,
    ALLEGRO_KEY_X = 24,
    ALLEGRO_KEY_Y = 25,
    ALLEGRO_KEY_Z = 26,
    ALLEGRO_KEY_0 = 27,
    ALLEGRO_KEY_1 = 28,
    ALLEGRO_KEY_2 = 29,
    ALLEGRO_KEY_3 = 30,
    ALLEGRO_KEY_4 = 31,
    ALLEGRO_KEY_5 = 32,
    ALLEGRO_KEY_6 = 33,
    ALLEGRO_KEY_7 = 34,
    ALLEGRO_KEY_8 = 35,
    ALLEGRO_KEY_9 = 36,
    ALLEGRO_KEY_PAD_0 = 37,
    ALLEGRO_KEY_PAD_1 = 38,
    ALLEGRO_KEY_PAD_2 = 39,
    ALLEGRO_KEY_PAD_3 = 40,
    ALLEGRO_KEY_PAD_4 = 41,
    ALLEGRO_KEY_PAD_5 = 42,
    ALLEGRO_KEY_PAD_6 = 43,
    ALLEGRO_KEY_PAD_7 = 44,
    ALLEGRO_KEY_PAD_8 = 45,
    ALLEGRO_KEY_PAD_9 = 46,
    ALLEGRO_KEY_F1 = 47,
    ALLEGRO_KEY_ESCAPE = 59,
    ALLEGRO_KEY_MINUS = 61,
    ALLEGRO_KEY_EQUALS = 62,
    ALLEGRO_KEY_BACKSPACE = 63,
    ALLEGRO_KEY_TAB = 64,
    ALLEGRO_KEY_ENTER = 67,
    ALLEGRO_KEY_SPACE = 75,
    ALLEGRO_KEY_HOME = 78,
    ALLEGRO_KEY_END = 79,
    ALLEGRO_KEY_LEFT = 82,
    ALLEGRO_KEY_RIGHT = 83,
    ALLEGRO_KEY_UP = 84,
    ALLEGRO_KEY_DOWN = 85,
    ALLEGRO_KEY_PAD_MINUS = 88,
    ALLEGRO_KEY_PAD_PLUS = 89,
    ALLEGRO_KEY_PAD_ENTER = 91,
};

// File streams over the C library's, which Emscripten keeps in its file system.
struct ALLEGRO_FILE;
ALLEGRO_FILE *al_fopen(const char *path, const char *mode);
ALLEGRO_FILE *al_fopen_fd(int fd, const char *mode);
size_t al_fread(ALLEGRO_FILE *file, void *ptr, size_t size);
size_t al_fwrite(ALLEGRO_FILE *file, const void *ptr, size_t size);
bool al_fflush(ALLEGRO_FILE *file);
int al_ferror(ALLEGRO_FILE *file); // nonzero after a failed read or write
bool al_fclose(ALLEGRO_FILE *file);
