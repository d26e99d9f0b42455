#pragma once

#include "pascalscript/runtime/Arithmetic.h"
#include "pascalscript/runtime/Locale.h"
#include "pascalscript/runtime/Value.h"

namespace pascalscript {

// The content a variant keeps of a typed value: chars become strings, singles doubles.
Value toVariant(const Value& value);

// A variant's content as a value of a basic type; raises the runtime library's errors
// ("Could not convert variant of type (Null) into type (Int64)", "Invalid variant type cast").
int64_t variantToInt(const Value& v, const Locale& locale);
double variantToFloat(const Value& v, const Locale& locale);
int64_t variantToCurrency(const Value& v, const Locale& locale);
// A Boolean is a byte: the number's low byte, 2 as much as 1 for true.
int64_t variantToBool(const Value& v, const Locale& locale);
AnsiText variantToAnsi(const Value& v, const Locale& locale);
WideText variantToWide(const Value& v, const Locale& locale);
int64_t variantToChar(const Value& v, const Locale& locale);
// A variant as a value of the type; records, arrays and the like are a type mismatch.
Value variantTo(const Value& v, const Type* type, const Locale& locale);

Value variantArith(ArithOp op, const Value& a, const Value& b, const Locale& locale);
Value variantNegate(const Value& v, const Locale& locale);
Value variantNot(const Value& v, const Locale& locale);
// -1, 0, 1; Null orders before every other value and equals only Null.
int variantCompare(const Value& a, const Value& b, const Locale& locale);
bool variantEquals(const Value& a, const Value& b, const Locale& locale);

// The VarType code of a variant's content.
int variantTypeCode(const Value& v);

} // namespace pascalscript
