#include "persons.h"
