#!/usr/bin/python3
"""The accessibility client of the window tests, as a process of its own: it
runs under the system Python (which has gi and Atspi), on the accessibility
bus of the session that started it (DBUS_SESSION_BUS_ADDRESS), which libatspi
keeps for the life of the process. One JSON request a line on stdin, one JSON
answer a line on stdout: {"ok": true, "value": ...} or {"ok": false, "error": ...}.

Requests (every node found again from the application's root each time, so
that nothing stale is used):
  {"op": "apps"}                               -> [{"name", "pid"}] on the desktop
  {"op": "tree", "pid": P}                     -> [node] of application P, depth first
  {"op": "tree_node", "pid": P, "path": [...], "role": R, "name": N} -> that node, checked
  {"op": "act", "pid": P, "path": [...], "role": R, "name": N, "actions": [names]}
                                               -> the action's name, done on that node
  {"op": "set_value", ... same, "value": V}    -> the value read back
  {"op": "select", ... same, "index": I}       -> selects child I (Selection interface)
  {"op": "focus", ... same}                    -> gives that node the keyboard focus
A node: {"path", "role", "name", "description", "text", "states", "actions", "value", "children"}.
"""
import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The interface getters this uses are the ones every libatspi 2 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Deepest tree walked; the window's widgets lie a few levels down.
MOST_DEPTH = 12
MOST_CHILDREN = 400


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    raise LookupError("no accessible application of pid %d on the bus" % pid)


def describe(node, path):
    info = {"path": path, "role": node.get_role_name(), "name": node.get_name() or "",
            "description": node.get_description() or "", "children": node.get_child_count()}
    states = node.get_state_set()
    info["states"] = [Atspi.StateType(s).value_nick for s in states.get_states()] if states else []
    action = node.get_action_iface()
    info["actions"] = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
    text = node.get_text_iface()
    info["text"] = text.get_text(0, text.get_character_count()) if text else None
    value = node.get_value_iface()
    info["value"] = value.get_current_value() if value else None
    return info


def tree(pid):
    nodes = []

    def walk(node, path):
        nodes.append(describe(node, path))
        if len(path) >= MOST_DEPTH:
            return
        for i in range(min(node.get_child_count(), MOST_CHILDREN)):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, path + [i])

    walk(application(pid), [])
    return nodes


def node_at(request):
    """The node at the request's path, checked to be the one meant (role and name)."""
    node = application(request["pid"])
    for i in request["path"]:
        node = node.get_child_at_index(i)
        if node is None:
            raise LookupError("the tree changed below %r" % request["path"])
    if request.get("role") and node.get_role_name() != request["role"]:
        raise LookupError("at %r: a %s, not a %s" % (request["path"], node.get_role_name(), request["role"]))
    if request.get("name") is not None and node.get_name() != request["name"]:
        raise LookupError("at %r: %r, not %r" % (request["path"], node.get_name(), request["name"]))
    return node


def act(request):
    node = node_at(request)
    action = node.get_action_iface()
    if not action or action.get_n_actions() == 0:
        raise LookupError("%r has no action" % node.get_name())
    names = [action.get_action_name(i).lower() for i in range(action.get_n_actions())]
    for wanted in request.get("actions") or []:
        if wanted.lower() in names:
            index = names.index(wanted.lower())
            break
    else:
        index = 0
    if not action.do_action(index):
        raise RuntimeError("%r refused action %r" % (node.get_name(), names[index]))
    return names[index]


def set_value(request):
    node = node_at(request)
    value = node.get_value_iface()
    if not value:
        raise LookupError("%r has no value" % node.get_name())
    value.set_current_value(float(request["value"]))
    return value.get_current_value()


def select(request):
    node = node_at(request)
    selection = node.get_selection_iface()
    if not selection:
        raise LookupError("%r has no selection" % node.get_name())
    if not selection.select_child(int(request["index"])):
        raise RuntimeError("%r refused to select child %d" % (node.get_name(), request["index"]))
    return True


def focus(request):
    node = node_at(request)
    component = node.get_component_iface()
    if not component or not component.grab_focus():
        raise RuntimeError("%r took no focus" % node.get_name())
    return True


OPS = {"focus": focus, "apps": lambda r: [{"name": a.get_name(), "pid": a.get_process_id()} for a in
                          (Atspi.get_desktop(0).get_child_at_index(i)
                           for i in range(Atspi.get_desktop(0).get_child_count())) if a is not None],
       "tree": lambda r: tree(r["pid"]), "tree_node": lambda r: describe(node_at(r), r["path"]), "act": act, "set_value": set_value, "select": select}


def main():
    Atspi.init()
    # A call the application does not answer fails in a few seconds, not 25.
    Atspi.set_timeout(4000, 10000)
    print(json.dumps({"ok": True, "value": "ready"}), flush=True)
    for line in sys.stdin:
        try:
            request = json.loads(line)
            answer = {"ok": True, "value": OPS[request["op"]](request)}
        except Exception as e:  # every failure goes back to the test, named
            answer = {"ok": False, "error": "%s: %s" % (type(e).__name__, e)}
        print(json.dumps(answer), flush=True)


if __name__ == "__main__":
    main()
