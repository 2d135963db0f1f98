#include "formatters.h"
