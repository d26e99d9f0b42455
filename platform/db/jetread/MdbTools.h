#pragma once

// libmdb's header needs glib's declarations first and is plain C.
#include <glib.h>

#include <mdbtools.h>
