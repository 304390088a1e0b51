"""Read-back through the accessibility bus (AT-SPI), the channel a screen
reader has: a program's tree of accessible objects, their names, states,
texts and extents, their actions, and the events they send. Also the checks
of where controls and their texts lie, read from their extents."""

import collections

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from checks import DEFAULT_TIMEOUT, TestFailure, check, wait_until  # noqa: E402
from xinput import click_at  # noqa: E402
from xserver import Rect  # noqa: E402

__all__ = ["ATSPI_CALL_TIMEOUT_MS", "ATSPI_STARTUP_TIMEOUT_MS", "atspi_application", "describe_bus", "Node", "Event",
           "Events", "by_position", "left_to_right", "text_rect", "character_boxes", "overlap", "expect_apart",
           "expect_texts_inside"]

ATSPI_CALL_TIMEOUT_MS = 3000
ATSPI_STARTUP_TIMEOUT_MS = 15000
_atspi_ready = False


def _drop_stale_peer_warnings(domain, level, message, user_data):
    # Applications that ended moments ago may still be listed on the desktop;
    # reaching for their private socket fails harmlessly and says so.
    if "Unable to open bus connection" not in (message or ""):
        GLib.log_default_handler(domain, level, message, user_data)


def _atspi():
    """Initialises the client once and handles the bus signals that arrived."""
    global _atspi_ready
    if not _atspi_ready:
        GLib.log_set_handler("dbind", GLib.LogLevelFlags.LEVEL_WARNING, _drop_stale_peer_warnings, None)
        # The client library of this runner asserts now and then on what a
        # program that just left the bus sent ("g_hash_table_lookup:
        # assertion 'hash_table != NULL'", the tables of an application it
        # let go of): no fault of the program's, and no reason to end the
        # run. The programs' own criticals still fail their tests.
        GLib.log_set_always_fatal(GLib.LogLevelFlags.LEVEL_ERROR)
        Atspi.init()
        Atspi.set_timeout(ATSPI_CALL_TIMEOUT_MS, ATSPI_STARTUP_TIMEOUT_MS)
        _atspi_ready = True
    # Registration and removal of applications arrive as bus signals, which are
    # only handled while the main context runs.
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


# Processes whose toolkit reports positions relative to their window only
# (GTK 4.8), with what finds a window's origin on the screen by its title,
# and those whose toolkit names states its own way.
_WINDOW_ORIGINS = {}
_BUSES = {}
_SCREEN_BUS = {"positions": "screen", "states": {}, "roles": {}, "actions": {}, "keyless": [""], "mnemonics": True,
               "live": True, "text_extents": True, "press_actions": [], "state_events": {"pressed"},
               "relations": {"described-by", "description-for"}, "own_values": True}


def describe_bus(pid, bus, origin_of_window):
    """How that process's objects are read: its toolkit's row's "bus", and
    origin_of_window(title), where positions are relative to a window."""
    if bus["positions"] == "window":
        _WINDOW_ORIGINS[pid] = origin_of_window
    _BUSES[pid] = bus


def atspi_application(pid):
    """The application object of that process on the accessibility bus, or None."""
    _atspi()
    desktop = Atspi.get_desktop(0)
    try:
        count = desktop.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        try:
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return Node(app)
        except GLib.Error:
            continue
    return None


class Node:
    """One accessible object, with the read-outs tests need."""

    def __init__(self, acc):
        self.acc = acc

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def name(self):
        _atspi()
        return self.acc.get_name() or ""

    @property
    def description(self):
        return self.acc.get_description() or ""

    @property
    def children(self):
        _atspi()
        result = []
        for i in range(self.acc.get_child_count()):
            child = self.acc.get_child_at_index(i)
            if child is not None:
                result.append(Node(child))
        return result

    @property
    def parent(self):
        parent = self.acc.get_parent()
        return Node(parent) if parent is not None else None

    @property
    def states(self):
        """State names as AT-SPI spells them: "checked", "enabled", "focused"..."""
        _atspi()
        state_set = self.acc.get_state_set()
        return {s.value_nick for s in state_set.get_states()}

    @property
    def _bus(self):
        return _BUSES.get(self.acc.get_process_id(), _SCREEN_BUS)

    def has(self, state):
        return self._bus["states"].get(state, state) in self.states

    def related(self, relation):
        """The objects this one stands in that relation to ("described-by",
        "description-for", as AT-SPI spells them)."""
        _atspi()
        kind = getattr(Atspi.RelationType, relation.upper().replace("-", "_"))
        targets = []
        for r in self.acc.get_relation_set() or []:
            if r.get_relation_type() == kind:
                targets += [Node(r.get_target(i)) for i in range(r.get_n_targets())]
        return targets

    def tells_relation(self, relation):
        """Whether the toolkit tells that relation at all."""
        return relation in self._bus["relations"]

    def tells(self, state):
        """Whether the toolkit reports that state at all."""
        return self._bus["states"].get(state, state) is not None

    @property
    def key_binding(self):
        """The key of its first action; empty for none, however the toolkit
        spells none."""
        binding = self.acc.get_key_binding(0) or ""
        return "" if binding in self._bus["keyless"] else binding

    def action_name(self, name):
        """What the toolkit calls the action of that name."""
        return self._bus["actions"].get(name, name)

    def tells_live(self):
        """Whether the toolkit marks live regions (their attributes)."""
        return self._bus["live"]

    def tells_mnemonics(self):
        """Whether the toolkit announces a mnemonic as its action's key."""
        return self._bus["mnemonics"]

    @property
    def attributes(self):
        """The object's attributes, such as {"live": "polite"}."""
        _atspi()
        return dict(self.acc.get_attributes() or {})

    @property
    def checked(self):
        return self.has("checked")

    @property
    def enabled(self):
        return self.has("enabled") and self.has("sensitive")

    @property
    def showing(self):
        return self.has("showing")

    @property
    def text(self):
        """The text of an entry or label (its Text interface), else its name."""
        iface = self.acc.get_text_iface()
        if iface is None:
            return self.name
        return Atspi.Text.get_text(iface, 0, Atspi.Text.get_character_count(iface))

    def selection(self):
        """The first selected range of its text as (start, end), or None."""
        iface = self.acc.get_text_iface()
        if iface is None or Atspi.Text.get_n_selections(iface) < 1:
            return None
        r = Atspi.Text.get_selection(iface, 0)
        return (r.start_offset, r.end_offset)

    def set_text(self, text):
        """Replaces the whole text of an editable object, as an assistive
        tool does; far quicker than typing a long text."""
        iface = self.acc.get_editable_text_iface()
        if iface is None:
            raise TestFailure(f"{self!r} is not editable")
        Atspi.EditableText.set_text_contents(iface, text)

    @property
    def value(self):
        """(current, minimum, maximum) of its Value interface, or None."""
        iface = self.acc.get_value_iface()
        if iface is None:
            return None
        return (Atspi.Value.get_current_value(iface), Atspi.Value.get_minimum_value(iface),
                Atspi.Value.get_maximum_value(iface))

    @property
    def extents(self):
        """Position and size in root coordinates."""
        origin_of_window = _WINDOW_ORIGINS.get(self.acc.get_process_id())
        if origin_of_window is None:
            e = self.acc.get_extents(Atspi.CoordType.SCREEN)
            return Rect(e.x, e.y, e.width, e.height)
        e = self.acc.get_extents(Atspi.CoordType.WINDOW)
        x, y = origin_of_window(self.top_level.name)
        return Rect(e.x + x, e.y + y, e.width, e.height)

    @property
    def top_level(self):
        """The window this object is in (itself for a window)."""
        node = self
        while True:
            parent = node.acc.get_parent()
            if parent is None or parent.get_role_name() == "application":
                return node
            node = Node(parent)

    @property
    def has_image(self):
        """Whether it offers the Image interface, as the toolkits' own
        buttons do."""
        return self.acc.get_image_iface() is not None

    def actions(self):
        iface = self.acc.get_action_iface()
        if iface is None:
            return []
        return [Atspi.Action.get_action_name(iface, i)
                for i in range(Atspi.Action.get_n_actions(iface))]

    def do_action(self, name):
        """Runs the named action the way an assistive tool does (no input
        events); fails when the object has no such action or refuses it."""
        names = self.actions()
        if name not in names:
            name = self._bus["actions"].get(name, name)
        check(name in names, f"{self!r} has no action {name!r} (has {names})")
        check(Atspi.Action.do_action(self.acc.get_action_iface(), names.index(name)),
              f"{self!r} refused the action {name!r}")

    def press(self):
        """Presses the object through the bus: our controls' "click", else
        the action the toolkit's own widgets press with (its row of
        TOOLKITS: bus, press_actions)."""
        names = self.actions()
        for name in ["click", self.action_name("click"), *self._bus["press_actions"]]:
            if name in names:
                return self.do_action(name)
        check(False, f"{self!r} has no action that presses it (has {names})")

    def walk(self):
        """This node and all below it, depth first in tree order."""
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, role=None, name=None, predicate=None):
        role = self._bus["roles"].get(role, role)
        return [n for n in self.walk()
                if (role is None or n.role == role)
                and (name is None or n.name == name)
                and (predicate is None or predicate(n))]

    def find(self, role=None, name=None, predicate=None):
        """The first match below or at this node; fails when there is none."""
        shown_role = self._bus["roles"].get(role, role)
        for n in self.walk():
            if ((role is None or n.role == shown_role) and (name is None or n.name == name)
                    and (predicate is None or predicate(n))):
                return n
        raise TestFailure(f"no accessible with role {role!r} and name {name!r} under {self!r}")

    def wait_find(self, role=None, name=None, predicate=None, timeout=DEFAULT_TIMEOUT):
        def found():
            matches = self.find_all(role, name, predicate)
            return matches[0] if matches else None
        return wait_until(found, timeout, f"accessible {role!r} {name!r}")

    def click(self, button=1):
        """A real click at the centre of this object."""
        click_at(*self.extents.center, button=button)

    def dump(self, indent=0):
        """The tree below this node as text, for diagnosing a test."""
        lines = [f"{'  ' * indent}{self.role} {self.name!r} {sorted(self.states)}"]
        for child in self.children:
            lines.append(child.dump(indent + 1))
        return "\n".join(lines)

    def __repr__(self):
        try:
            return f"<{self.role} {self.name!r}>"
        except GLib.Error:
            return "<gone accessible>"


Event = collections.namedtuple("Event", "kind role name detail node")


class Events:
    """Records accessibility events of some kinds (such as
    "object:state-changed:focused") sent by one process, in arrival order, as
    Event tuples. Create it before starting the program: a
    program learns at start-up which events anyone listens to. Use as a
    context manager; the pid is set once the program runs."""

    def __init__(self, *kinds):
        _atspi()
        self.kinds = kinds
        self.pid = None
        self.events = []
        self._listener = Atspi.EventListener.new(self._received)
        for kind in kinds:
            self._listener.register(kind)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for kind in self.kinds:
            self._listener.deregister(kind)
        return False

    def _received(self, event):
        try:
            source = event.source
            if self.pid is None or source.get_process_id() != self.pid:
                return
            self.events.append(Event(event.type, source.get_role_name(), source.get_name() or "",
                                     event.detail1, Node(source)))
        except GLib.Error:  # the source went away meanwhile
            pass

    def mark(self):
        """The position of the next event, for wait_for: take it before the
        input that causes the event."""
        _atspi()
        return len(self.events)

    def wait_for(self, since, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Waits until an event recorded at or after position `since`
        satisfies the predicate and returns it."""
        def found():
            _atspi()
            return next((e for e in self.events[since:] if predicate(e)), None)
        return wait_until(found, timeout, what)

    def wait_for_state(self, since, node, state, value, what, timeout=DEFAULT_TIMEOUT):
        """Waits until the node's state changes to value: the change's event
        where the toolkit's bridge sends one for that state (its row of
        TOOLKITS: bus, state_events), else the state as the node reports it."""
        if state in node._bus["state_events"]:
            name = node.name
            return self.wait_for(since, lambda e: e.name == name and e.detail == int(value), what, timeout)
        return wait_until(lambda: node.has(state) == value, timeout, what)


def by_position(nodes):
    """Nodes in reading order: top to bottom, then left to right."""
    return sorted(nodes, key=lambda n: (n.extents.y, n.extents.x))


def left_to_right(nodes):
    return sorted(nodes, key=lambda n: n.extents.x)


# Where controls and their texts lie


def text_rect(node):
    """Where the node's whole text lies on the screen, or None (also where
    the toolkit does not tell)."""
    iface = node.acc.get_text_iface()
    if iface is None or not node._bus["text_extents"]:
        return None
    count = Atspi.Text.get_character_count(iface)
    if count == 0:
        return None
    r = Atspi.Text.get_range_extents(iface, 0, count, Atspi.CoordType.SCREEN)
    return Rect(r.x, r.y, r.width, r.height) if r.width > 1 and r.x >= 0 else None


def overlap(a, b):
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


def character_boxes(node):
    """Where each character of the node's text lies on the screen, one Rect
    per character (empty where it does not show), or None where the
    toolkit does not tell."""
    iface = node.acc.get_text_iface()
    if iface is None or not node._bus["text_extents"]:
        return None
    boxes = []
    for i in range(Atspi.Text.get_character_count(iface)):
        r = Atspi.Text.get_character_extents(iface, i, Atspi.CoordType.SCREEN)
        boxes.append(Rect(r.x, r.y, r.width, r.height))
    return boxes


def expect_apart(nodes, what):
    for i, a in enumerate(nodes):
        for b in nodes[i + 1:]:
            check(not overlap(a.extents, b.extents), f"{what}: {a!r} {a.extents} overlaps {b!r} {b.extents}")


def expect_texts_inside(nodes, what):
    """A text's logical extent includes the advance after its last glyph,
    which may stand one pixel past a control sized to the ink."""
    for n in nodes:
        text = text_rect(n)
        if text is not None:
            text = Rect(text.x, text.y, text.width - 1, text.height)
            check(n.extents.contains(text), f"{what}: text of {n!r} {text} outside {n.extents}")
