"""How many encoders the asset build runs at once: $GH_JOBS when it is a positive number (as
scripts/build-web.sh passes on its gh_jobs), otherwise one a processor this process may use."""
import os


def jobs():
    given = os.environ.get("GH_JOBS", "")
    if given.isdigit() and int(given) > 0:
        return int(given)
    return len(os.sched_getaffinity(0)) or 1
