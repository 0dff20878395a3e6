// RECORD_FIELDS(Type, field, ...) declares a record's fields once, in order. It defines
// VisitRecordFields(record, visit), found by argument-dependent lookup, which calls visit(name, field)
// for each field in declaration order; the JSON records and any other field-wise code build on it.
// Write it in the record's namespace, after the record.
#pragma once

#define ENGINE_RECORD_PARENS ()
// Each level rescans its argument four times over, so a list of up to 256 fields is walked.
#define ENGINE_RECORD_EXPAND(...) ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND3(...) ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND2(...) ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND1(...) __VA_ARGS__
#define ENGINE_RECORD_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_RECORD_EXPAND(ENGINE_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_RECORD_FOR_EACH_AGAIN ENGINE_RECORD_PARENS(macro, __VA_ARGS__))
#define ENGINE_RECORD_FOR_EACH_AGAIN() ENGINE_RECORD_FOR_EACH_STEP

#define ENGINE_RECORD_VISIT_FIELD(field) visit(#field, record.field);

#define RECORD_FIELDS(Type, ...)                                                        \
    template <class RecordVisitor>                                                      \
    [[maybe_unused]] inline void VisitRecordFields(Type& record, RecordVisitor&& visit) { \
        (void)record;                                                                   \
        (void)visit;                                                                    \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                  \
    }                                                                                   \
    template <class RecordVisitor>                                                      \
    [[maybe_unused]] inline void VisitRecordFields(const Type& record, RecordVisitor&& visit) { \
        (void)record;                                                                   \
        (void)visit;                                                                    \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_VISIT_FIELD, __VA_ARGS__)                  \
    }
