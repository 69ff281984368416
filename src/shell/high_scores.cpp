#include "shell/high_scores.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "shell/outcome.hpp"
#include "shell/screen_text.hpp"
#include "shell/screen_texts.hpp"
#include "shell/text_entry.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

constexpr uint16_t kShowFrames = 1400;
constexpr int16_t kTableY = 80;
constexpr int16_t kNameY = 160;
constexpr int16_t kEntryWaterY = 159;

// The longest heading or entry text, with room for its end.
constexpr size_t kTextRoom = 160;

std::optional<HighScoreTable> read_high_score_file(Dos& dos) {
    const DosResult file = dos.open(kHighScoreFile, 0);
    if (!file.ok()) return std::nullopt;
    std::array<uint8_t, kHighScoreTableBytes> bytes{};
    const DosResult read = dos.read(file.value, bytes.data(), uint16_t(bytes.size()));
    dos.close(file.value);
    if (!read.ok() || read.value < bytes.size()) return std::nullopt;
    return decode_high_score_file(bytes);
}

// The new file, made beside the table and renamed over it once it is on the
// disk whole, so that a failure or a kill at any point leaves the old table
// or the new one. Nothing but this save makes it, and only under the
// folder's lock, so what stands at its name is a leftover (or a planted
// link), taken away, never written through.
bool replace_high_score_file(Dos& dos, const HighScoreTable& table) {
    const auto bytes = encode_high_score_file(table);
    dos.remove(kHighScoreTempFile);
    const DosResult file = dos.create_new(kHighScoreTempFile);
    if (!file.ok()) return false;
    const DosResult written = dos.write(file.value, bytes.data(), uint16_t(bytes.size()));
    const bool whole = written.ok() && written.value == bytes.size() && dos.commit(file.value).ok();
    const bool closed = dos.close(file.value).ok();
    if (whole && closed && dos.rename(kHighScoreTempFile, kHighScoreFile).ok()) return true;
    dos.remove(kHighScoreTempFile);
    return false;
}

}  // namespace

void load_high_scores(Program& p) {
    if (auto table = read_high_score_file(p.pc.dos())) p.front_end.high_scores = *table;
    p.front_end.high_scores_in_file = p.front_end.high_scores;
}

// Games sharing the folder take turns: under its lock the file is read again
// and what others have entered since is kept beside this game's entries.
void save_high_scores(Program& p) {
    Dos& dos = p.pc.dos();
    FrontEnd& f = p.front_end;
    if (!dos.lock_folder().ok()) return;
    if (auto theirs = read_high_score_file(dos))
        merge_high_scores(f.high_scores, f.high_scores_in_file, *theirs);
    if (replace_high_score_file(dos, f.high_scores)) f.high_scores_in_file = f.high_scores;
    dos.unlock_folder();
}

PictureOutcome show_high_scores(Program& p) {
    p.screen = Screen::high_scores;
    p.game.water_y = 200;
    wait_frames(p.pc, 40);
    clear_video_memory(p.pc);
    draw_title_logo(p);
    const std::string_view heading = screen_texts(p).high_score_heading;
    std::array<uint8_t, kTextRoom + kHighScoreTableBytes> text{};
    std::copy(heading.begin(), heading.end(), text.begin());
    std::copy(p.front_end.high_scores.begin(), p.front_end.high_scores.end(),
              text.begin() + long(heading.size()));
    draw_text(p, text, kTableY);
    flip_pages(p.pc, p.display);
    fade_in(p.pc, p.palette);
    const WaitResult r = wait_frames_or_input(p.pc, p.keyboard, p.joystick, kShowFrames);
    fade_out(p.pc, p.palette);
    return (r.code & 0x7F) == scan::kQ ? kOutcomeQuit : kOutcomeMenu;
}

void enter_high_score(Program& p) {
    GameState& g = p.game;
    FrontEnd& f = p.front_end;
    const ScoreText text = score_text(g.score);
    const auto rank = high_score_rank(f.high_scores, text);
    if (!rank) {
        g.score = 0;
        return;
    }
    insert_high_score(f.high_scores, *rank, text);
    stop_music(p.pc, p.sound, 17);
    play_music(p.pc, p.sound, p.content.finale_music, 0, 165);
    restore_keyboard_handler(p.pc, p.keyboard);
    p.screen = Screen::high_score_entry;

    f.name_buffer.fill(' ');
    g.water_y = kEntryWaterY;
    wait_frames(p.pc, 40);
    clear_video_memory(p.pc);
    draw_title_logo(p);
    const ScreenTexts& t = screen_texts(p);
    std::array<uint8_t, kTextRoom + kHighScoreName> screen{};
    std::copy(t.name_entry.begin(), t.name_entry.end(), screen.begin());
    std::copy(f.name_buffer.begin(), f.name_buffer.end(),
              screen.begin() + long(t.name_entry.size()));
    draw_text(p, screen, kTableY);
    save_background(p.pc, p.display);
    flip_pages(p.pc, p.display);
    restore_page(p.pc, p.display);
    fade_in(p.pc, p.palette);

    run_text_entry(p, f.name_buffer, EntryRules{kNameY, true, t.name_when_empty, true});
    set_high_score_name(f.high_scores, *rank, f.name_buffer);
    install_keyboard_handler(p.pc, p.keyboard);
    fade_out(p.pc, p.palette);
    save_high_scores(p);
    show_high_scores(p);
    g.score = 0;
}

}  // namespace zog
