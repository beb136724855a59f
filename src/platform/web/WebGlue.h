#pragma once

// The page's side of the web backend: functions written in JavaScript (WebGlue.js, linked into the
// module as a library) that the backend calls, and the entry points the page calls back into. Every
// call happens on the browser's main thread; none blocks. Strings are UTF-8 and valid for the call.

extern "C" {

// [SECTION] page and canvas
// Finds the game's canvas, sets up its 2D context and the page's listeners (pointer, keys,
// visibility, resizes); 1 when there is a canvas to draw on.
int tt_page_init(void);
// The canvas's size in device pixels and the device's pixels per CSS pixel.
int tt_screen_width(void);
int tt_screen_height(void);
double tt_device_pixel_ratio(void);
// The safe-area inset of one edge (0 top, 1 right, 2 bottom, 3 left), in the canvas's pixels.
double tt_safe_inset(int edge);
// The page's accessible layer: the buttons a player can press now (screen pixels), in reading order;
// a press comes back through tt_on_a11y_press with the button's object id.
void tt_a11y_begin(void);
void tt_a11y_button(double object, const char* name, float x, float y, float width, float height);
void tt_a11y_end(void);
// 1 when the browser asks for less motion (prefers-reduced-motion: reduce).
int tt_prefers_reduced_motion(void);
// A short buzz of the device where the browser can (navigator.vibrate); nothing elsewhere.
void tt_vibrate(int milliseconds);
// Says a line through the page's live region.
void tt_announce(const char* text);
// Shows a message over the page (a missing asset, a start that failed); `fatal` hides the game.
void tt_show_message(const char* text, int fatal);
// Full screen where the browser allows it (it asks for a user gesture).
void tt_set_fullscreen(int on);
// Whether a level is being played: while one is, the browser's back button opens the pause dialog
// (the page keeps an entry of its own in the history) instead of leaving the game.
void tt_history_level(int inLevel);

// [SECTION] drawing
// Names the draw commands' string `id` (an asset path, a font asset or a label's text).
void tt_register_string(int id, const char* text);
// Forgets every registered string (the ids start again from 1).
void tt_forget_strings(void);
// Draws one frame from `count` floats of WebDrawEncoder's commands.
void tt_draw(const float* commands, int count);
// Decodes the picture and makes its copy of w x h device pixels, tinted, between frames: for the
// sprites, or for the interface's canvas when `forInterface` is 1.
void tt_picture_ahead(const char* path, float w, float h, float r, float g, float b, int forInterface);
// Width and height of `text` in the font of `fontAsset` (empty: the default) at `size` pixels, written
// to out[0] and out[1].
void tt_measure_text(const char* fontAsset, float size, const char* text, float* out);
// Writes the canvas as a PNG file at `path` of the module's file system; 0 when it cannot.
int tt_save_screenshot(const char* path);

// [SECTION] audio (clips by asset path; a clip that cannot be decoded is silence)
void tt_audio_preload(const char* clip);
void tt_audio_play(unsigned source, const char* clip, int loop, float volume);
void tt_audio_one_shot(unsigned source, const char* clip, float volume);
void tt_audio_stop(unsigned source);
void tt_audio_mute(unsigned source, int muted);
void tt_audio_volume(unsigned source, float volume);
void tt_audio_release(unsigned source);
int tt_audio_available(void);

// [SECTION] network
// Starts a fetch; its end comes back through tt_on_fetch_done with the same id, never inside this
// call. `timeoutSeconds` bounds the whole transfer, `maxBytes` the body.
void tt_fetch(int id, const char* method, const char* url, const char* body, int bodyLength,
              const char* contentType, double timeoutSeconds, double maxBytes);
void tt_fetch_abort(int id);
// 1 when `url` is on the page's own origin.
int tt_same_origin(const char* url);

// [SECTION] storage (the data folder lives in IndexedDB)
// Copies the data folder's changes to IndexedDB; the end comes back through tt_on_storage_done.
void tt_storage_sync(void);
// 1 when this tab holds the data and its first read went well, 0 when another tab of the game holds
// it, -1 when this browser's saves cannot be used (the notes say why).
int tt_storage_owner(void);
// Hands what the start-up of the data folder noted (WebStart.js) to tt_on_storage_note, once.
void tt_storage_report(void);

// [SECTION] entry points the page calls (implemented by the backend)
// phase: 0 down, 1 move, 2 up, 3 cancel. Positions in canvas device pixels.
void tt_on_pointer(int phase, int pointerId, float x, float y, int isMouse, int button);
// A key went down (1) or up (0); `code` is the browser's KeyboardEvent.code.
void tt_on_key(int down, const char* code);
void tt_on_text(const char* text);
void tt_on_visibility(int visible);
void tt_on_resize(void);
void tt_on_focus_lost(void);
// Something the last frame could not show is ready (a picture decoded, a font loaded).
void tt_on_redraw(void);
void tt_on_a11y_press(double object);
// result: the HttpResult's number; `error` empty on success; `body` not NUL-terminated.
void tt_on_fetch_done(int id, int result, int status, const char* error, const char* body, int bodyLength);
void tt_on_storage_done(int ok, const char* message);
void tt_on_storage_note(int warning, const char* text);
// The tab that held the data has closed and this one has it now.
void tt_on_storage_owner(void);
}
