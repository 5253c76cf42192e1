#!/usr/bin/python3
"""Reads an iCalendar file with Debian's python3-icalendar and prints what it found as JSON:
the calendar's properties, each event with its alarms, and every line the parser refused."""
import json
import sys

import icalendar


def text(component, name):
    return str(component[name]) if name in component else None


def main(path):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    errors = [str(error) for component in calendar.walk() for error in component.errors]
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("dtstart")
        end = event.decoded("dtend")
        events.append({
            "uid": text(event, "uid"),
            "summary": text(event, "summary"),
            "description": text(event, "description"),
            "start": start.isoformat(),
            "end": end.isoformat(),
            "allDay": type(start).__name__ == "date" and type(end).__name__ == "date",
            "stamp": event.decoded("dtstamp").isoformat(),
            "alarms": [{
                "action": text(alarm, "action"),
                "description": text(alarm, "description"),
                "triggerDays": alarm.decoded("trigger").total_seconds() / 86400,
            } for alarm in event.walk("VALARM")],
        })
    json.dump({
        "version": text(calendar, "version"),
        "prodid": text(calendar, "prodid"),
        "calscale": text(calendar, "calscale"),
        "errors": errors,
        "events": events,
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
