// Today's galaxy on the desktop: a folder of its own beside the player's save,
// and its result line and link kept there when its match ends.
#include <allegro5/allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "game/daily.h"
#include "game/replay.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/safe_file.h"
#include "ui/empire_falls.h"
#include "ui/interface.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/settings.h"

static bool make_folder(const char *path) {
    if (mkdir(path, 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "%s: cannot make the folder for today's galaxy: %s\n", path,
                 std::strerror(errno));
    return false;
}

bool enter_daily_folder(int32_t day) {
    char date[16], path[32];
    format_daily_date(date, (int)sizeof date, day);
    std::snprintf(path, sizeof path, "%s/%s", DAILY_FOLDER, date);
    if (!make_folder(DAILY_FOLDER) || !make_folder(path)) return false;
    if (chdir(path) != 0) {
        std::fprintf(stderr, "%s: cannot play there: %s\n", path, std::strerror(errno));
        return false;
    }
    resources.daily = true;
    resources.daily_day = day;
    return true;
}

static char result_text[LINK_PACKED_LIMIT / 3 * 4 + 4096];

static bool write_result(ALLEGRO_FILE *file) {
    return al_fputs(file, result_text) >= 0;
}

// The result line and the link to the whole match's replay, which the save
// just written ends, so the link proves the line.
static void keep_result(const DailyResult &result) {
    char line[128], part[96], why[512];
    format_result_line(line, (int)sizeof line, result);
    format_result_part(part, (int)sizeof part, result);
    const bool saved = save_game();
    char *link =
        saved ? replay_link_of_file(REPLAY_PATH, page_address(), why, (int)sizeof why) : nullptr;
    if (!link) {
        std::fprintf(stderr, "today's result has no link: %s\n",
                     saved ? why : "its replay was not written");
        show_notice(line);
        return;
    }
    std::snprintf(result_text, sizeof result_text, "%s\n%s%s\n", line, link, part);
    std::free(link);
    std::fputs(result_text, stdout);
    char said[NOTICE_TEXT_SIZE];
    if (replace_file(DAILY_RESULT_PATH, write_result))
        std::snprintf(said, sizeof said, "%s\nThe line and its link are in %s beside the save",
                      line, DAILY_RESULT_PATH);
    else
        std::snprintf(said, sizeof said, "%s", line);
    show_notice(said);
}

void keep_daily_result() {
    static uint64_t told_end; // the end whose result is kept
    const OverlayView shown = overlay_shown();
    if (!resources.daily || (shown != OverlayView::victory && shown != OverlayView::defeat) ||
        match_end_tick() == told_end)
        return;
    told_end = match_end_tick();
    DailyResult result;
    if (daily_result_now(resources.daily_day, &result)) keep_result(result);
}
