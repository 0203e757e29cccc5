// Field reflection: the public header. See FieldVisitor.h for how a type
// describes its fields and FieldType.h for the supported kinds.
#pragma once

#include "engine/content/FieldType.h"
#include "engine/content/FieldVisitor.h"
