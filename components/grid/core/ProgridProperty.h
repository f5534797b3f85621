/*
 * Generates the repetitive part of settings classes: each macro is expanded inside a class body
 * and pastes the property's name into its members, so a property Width gets Width(), SetWidth()
 * and the private field FWidth. Reading returns a copy, and writing goes through the setter, where
 * the three macros differ. The initial value is a default member initialiser, so construction does
 * not run the setter. Each expansion ends in a public section, so members declared after it are
 * public unless another label follows.
 */
#pragma once
// Declares a settings property as a getter, a setter and its field with the construction value.
// GRID_PROPERTY stores only; GRID_PROPERTY_CHANGED stores and repaints the grid (Changed());
// GRID_PROPERTY_CHANGED_IF_NEW repaints only when the value differs.
#define GRID_PROPERTY(Type, Name, Init)                                                              \
public:                                                                                              \
    Type Name() const { return F##Name; }                                                            \
    void Set##Name(const Type& Value) { F##Name = Value; }                                           \
                                                                                                     \
private:                                                                                             \
    Type F##Name = Init;                                                                             \
                                                                                                     \
public:

// The class must have a Changed() that can be called without arguments. It runs after the
// assignment, so whatever it triggers already reads the new value. Setting the same value again
// calls it again, which matters when a setter is used in a loop.
#define GRID_PROPERTY_CHANGED(Type, Name, Init)                                                      \
public:                                                                                              \
    Type Name() const { return F##Name; }                                                            \
    void Set##Name(const Type& Value)                                                                \
    {                                                                                                \
        F##Name = Value;                                                                             \
        Changed();                                                                                   \
    }                                                                                                \
                                                                                                     \
private:                                                                                             \
    Type F##Name = Init;                                                                             \
                                                                                                     \
public:

// Type needs an operator== here, besides assignment. With the field at 5, setting 5 returns before
// the store and Changed() is not called; setting 6 stores it and calls Changed() once. Code that
// relies on a repaint after setting an equal value needs the macro above.
#define GRID_PROPERTY_CHANGED_IF_NEW(Type, Name, Init)                                               \
public:                                                                                              \
    Type Name() const { return F##Name; }                                                            \
    void Set##Name(const Type& Value)                                                                \
    {                                                                                                \
        if (F##Name == Value)                                                                        \
            return;                                                                                  \
        F##Name = Value;                                                                             \
        Changed();                                                                                   \
    }                                                                                                \
                                                                                                     \
private:                                                                                             \
    Type F##Name = Init;                                                                             \
                                                                                                     \
public:
