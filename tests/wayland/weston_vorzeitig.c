/* weston 14 crashes when a window goes before it was ever configured: a client gives a surface
 * the xdg_toplevel role, makes its first commit (weston schedules the first configure for when it
 * is idle), destroys the xdg_toplevel, and weston goes idle before the xdg_surface is destroyed.
 * It then sends that configure to the toplevel it has already forgotten, and ends with a
 * segmentation fault. Every request here is legal xdg-shell use. The quiz's random pupil hid
 * windows that fast on a busy machine (Qt sends the three destroys back to back, and weston read
 * them in two pieces); it now waits until the compositor shows a window before it acts on it.
 *
 * Not part of the tests: it shows weston's fault without the quiz (docs/tests.md has how).
 * Exit code 0: the compositor answered; 1: the connection broke (the compositor died). */
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>
#include "xdg-shell-client-protocol.h"

static struct wl_compositor *compositor;
static struct xdg_wm_base *wm_base;

static void ping(void *data, struct xdg_wm_base *basis, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(basis, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {.ping = ping};

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, version < 4 ? version : 4);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
        wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
        xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
    }
}
static void global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "weston_vorzeitig: no Wayland display\n");
        return 2;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!compositor || !wm_base) {
        fprintf(stderr, "weston_vorzeitig: the compositor lacks wl_compositor or xdg_wm_base\n");
        return 2;
    }
    struct wl_surface *surface = wl_compositor_create_surface(compositor);
    struct xdg_surface *xdg = xdg_wm_base_get_xdg_surface(wm_base, surface);
    struct xdg_toplevel *toplevel = xdg_surface_get_toplevel(xdg);
    wl_surface_commit(surface); /* the first configure is now due */
    xdg_toplevel_destroy(toplevel);
    /* The compositor handles all of that and answers before it goes on with the rest. */
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "weston_vorzeitig: the connection broke: the compositor died\n");
        return 1;
    }
    xdg_surface_destroy(xdg);
    wl_surface_destroy(surface);
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "weston_vorzeitig: the connection broke at the end: the compositor died\n");
        return 1;
    }
    printf("weston_vorzeitig: the compositor answered\n");
    wl_display_disconnect(display);
    return 0;
}
