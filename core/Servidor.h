#pragma once
// The database server's version text, read through the main data module (and its connection closed).

#include <QString>

// "select version() as versao"; a connection failure reaches the caller as DbError.
QString VersaoServidor();
