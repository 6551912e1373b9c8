// The names of the keys keyboard play can be given.
#include "ui/key_names.h"

#include <cctype>
#include <cstring>

struct NamedKey {
    const char *name;
    int keycode;
};

// The letters the map's own commands and the summary key (I) leave free, and
// three more. D, L, N, S and the rest stay what they are: a setting cannot take them.
static constexpr NamedKey NAMED_KEYS[] = {
    {"A", ALLEGRO_KEY_A},         {"B", ALLEGRO_KEY_B},     {"E", ALLEGRO_KEY_E},
    {"F", ALLEGRO_KEY_F},         {"J", ALLEGRO_KEY_J},     {"K", ALLEGRO_KEY_K},
    {"O", ALLEGRO_KEY_O},         {"P", ALLEGRO_KEY_P},     {"Q", ALLEGRO_KEY_Q},
    {"R", ALLEGRO_KEY_R},         {"T", ALLEGRO_KEY_T},     {"U", ALLEGRO_KEY_U},
    {"V", ALLEGRO_KEY_V},         {"W", ALLEGRO_KEY_W},     {"X", ALLEGRO_KEY_X},
    {"Y", ALLEGRO_KEY_Y},         {"Z", ALLEGRO_KEY_Z},     {"Space", ALLEGRO_KEY_SPACE},
    {"Enter", ALLEGRO_KEY_ENTER}, {"End", ALLEGRO_KEY_END},
};

const char *key_name(int keycode) {
    for (const NamedKey &key : NAMED_KEYS)
        if (key.keycode == keycode) return key.name;
    return nullptr;
}

int key_named(const char *name, int length) {
    for (const NamedKey &key : NAMED_KEYS) {
        if ((int)std::strlen(key.name) != length) continue;
        int k = 0;
        while (k < length &&
               std::tolower((unsigned char)name[k]) == std::tolower((unsigned char)key.name[k]))
            k++;
        if (k == length) return key.keycode;
    }
    return 0;
}

bool keys_distinct(const int (&keys)[KEY_ACTIONS]) {
    for (int a = 0; a < KEY_ACTIONS; a++)
        for (int b = a + 1; b < KEY_ACTIONS; b++)
            if (keys[a] == keys[b]) return false;
    return true;
}
