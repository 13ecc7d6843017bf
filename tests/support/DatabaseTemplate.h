#pragma once

// New databases for the tests, made quickly.
//
// The first new database of each key in a test program is created as the program creates
// one; every other one is a copy of that file, opened with its key: the same tables and
// the same empty contents, without building them again. Tests of the creation itself call
// Connection::create.
//
// The key of a test database is stretched with one round instead of the library's
// default: opening a file is then as cheap as the rest of a test, and a wrong key is still
// refused (each page's check no longer matches). The setting holds for every connection of
// the test program, made before its first test runs, so every file of a test program
// opens with it; the program itself keeps the library's default.

#include "platform/database/Connection.h"

#include <QString>

#include <memory>

namespace DatabaseTemplate {

// Sets one round of key stretching for every connection the test program makes.
bool stretchKeysOnce();

inline const bool keysStretchedOnce = stretchKeysOnce();

// The created file of each key, kept until the test program ends.
QString templateFor(const QString &password, AppError *error);

} // namespace DatabaseTemplate

// A new database with every table and no rows at path, where nothing exists yet, open with
// its key; nullptr and *error filled when it cannot be made.
std::unique_ptr<Connection> newTestDatabase(const QString &path, const QString &password, AppError *error);
