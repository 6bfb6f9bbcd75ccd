/*
 * Keeps query results as the server's text in one shared buffer and converts a cell to a QVariant
 * when it is read. RawRows stores the text, DataSet adds rows that can be edited, appended or
 * removed over it, and Field converts a cell to the type the caller wants. A row's raw number
 * links it to its text, and its pending flags tell which cells still have to be converted. Reading
 * through value() fills that cache even on a const DataSet, so concurrent readers of one object
 * need their own locking.
 */
#include "platform/db/DataSet.h"

#include <QTime>
#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {
const QVariant& nullVariant()
{
    // Static so that Field::value can return a reference even when there is no cell.
    static const QVariant v;
    return v;
}

// The number written in n decimal digits at p (the server's date texts); -1 when not digits.
int rawDigits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The value of one column's text as the server sends it.
QVariant rawValue(const RawRows::Column& c, const char* data, qsizetype len)
{
    switch (c.type) {
    case FieldType::Integer: {
        if (c.bits) {
            quint64 v = 0;
            // Bit columns arrive as binary bytes, highest first, not as digits: the bytes 1 and 2
            // give 258.
            for (qsizetype i = 0; i < len; ++i)
                v = (v << 8) | quint8(data[i]);
            return QVariant::fromValue<qlonglong>(qlonglong(v));
        }
        if (c.isUnsigned) {
            qulonglong v = 0;
            std::from_chars(data, data + len, v);
            return QVariant::fromValue<qulonglong>(v);
        }
        qlonglong v = 0;
        std::from_chars(data, data + len, v);
        return QVariant::fromValue<qlonglong>(v);
    }
    case FieldType::Decimal:
        // Decimals stay text so that asCurrency can parse them exactly, without passing through a
        // double.
        return QString::fromLatin1(data, len);
    case FieldType::Float:
        return QByteArray(data, len).toDouble();
    case FieldType::Date: {
        QDate d = len >= 10 ? QDate(rawDigits(data, 4), rawDigits(data + 5, 2), rawDigits(data + 8, 2)) : QDate();
        // A text that is no calendar date, such as 0000-00-00, becomes a null that still has the
        // date type.
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case FieldType::DateTime: {
        QDate d = len >= 10 ? QDate(rawDigits(data, 4), rawDigits(data + 5, 2), rawDigits(data + 8, 2)) : QDate();
        // Fractions of a second are dropped, and a text too short to hold a time gives midnight.
        QTime t =
            len >= 19 ? QTime(rawDigits(data + 11, 2), rawDigits(data + 14, 2), rawDigits(data + 17, 2)) : QTime(0, 0);
        return d.isValid() && t.isValid() ? QVariant(QDateTime(d, t)) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    case FieldType::Time: {
        QString s = QString::fromLatin1(data, len);
        QTime t = QTime::fromString(s.left(8), QStringLiteral("hh:mm:ss"));
        // A TIME may also be a duration; 25:00:00 is no time of day, so it is kept as text.
        return t.isValid() ? QVariant(t) : QVariant(s);
    }
    case FieldType::Bytes:
        return QByteArray(data, len);
    case FieldType::Null:
        return {};
    case FieldType::String:
        break;
    }
    return QString::fromUtf8(data, len);
}
} // namespace

void RawRows::reserve(int rows)
{
    // A negative row count must be raised to zero before the cast, or it would turn into a huge
    // size. The reservation is only a hint: appendRow grows the buffers as needed.
    const size_t cells = size_t(std::max(rows, 0)) * columns_.size();
    start_.reserve(cells);
    length_.reserve(cells);
    text_.reserve(qsizetype(cells) * 8);
}

void RawRows::appendRow(const char* const* values, const unsigned long* lengths)
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        start_.push_back(text_.size());
        if (values[i]) {
            text_.append(values[i], qsizetype(lengths[i]));
            length_.push_back(qsizetype(lengths[i]));
        } else {
            // Length -1 marks NULL and keeps it apart from an empty text, whose length is 0.
            // start_ still gets its entry, so both vectors stay aligned.
            length_.push_back(-1);
        }
    }
}

QVariant RawRows::value(int row, int column) const
{
    // Cells lie row by row: with 3 columns, row 2 column 1 is cell 7. Neither index is checked
    // here.
    const size_t cell = size_t(row) * columns_.size() + size_t(column);
    if (length_[cell] < 0)
        return {};
    return rawValue(columns_[size_t(column)], text_.constData() + start_[cell], length_[cell]);
}

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (type()) {
    case FieldType::Date:
        return value_->toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return value_->toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Bytes:
        return QString::fromUtf8(value_->toByteArray());
    default:
        if (value_->userType() == qMetaTypeId<Currency>())
            return value_->value<Currency>().toString(4);
        return value_->toString();
    }
}

qint64 Field::asInteger() const
{
    if (isNull())
        return 0;
    // Currency values round halves away from zero, so 2.50 gives 3; decimal text takes the last
    // line instead, where "2.50" is cut to 2.
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>().rounded(0).raw() / Currency::Scale;
    bool ok = false;
    qint64 v = value_->toLongLong(&ok);
    if (ok)
        return v;
    return static_cast<qint64>(value_->toString().trimmed().toDouble());
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>().toDouble();
    return value_->toString().trimmed().toDouble();
}

Currency Field::asCurrency() const
{
    if (isNull())
        return {};
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>();
    switch (type()) {
    case FieldType::Float:
        // The text of a double may carry an exponent, which Currency::parse refuses and fromString
        // would turn into zero.
        return Currency::fromDouble(value_->toDouble());
    default:
        return Currency::fromString(value_->toString());
    }
}

QDate Field::asDate() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QDateTime)
        return value_->toDateTime().date();
    if (value_->typeId() == QMetaType::QString) {
        // The server's order of year, month and day is tried first, then the order asString
        // writes. Cutting to 10 characters drops a time part.
        QDate d = QDate::fromString(value_->toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d : QDate::fromString(value_->toString().left(10), QStringLiteral("dd/MM/yyyy"));
    }
    return value_->toDate();
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QDate)
        return QDateTime(value_->toDate(), QTime(0, 0));
    if (value_->typeId() == QMetaType::QString)
        return QDateTime::fromString(value_->toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value_->toDateTime();
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QString)
        return value_->toString().toUtf8();
    return value_->toByteArray();
}

const QVariant& Field::value() const
{
    return value_ ? *value_ : nullVariant();
}

DataSet::DataSet(std::vector<FieldInfo> fields) : fields_(std::move(fields))
{
    buildIndex();
}

DataSet::DataSet(std::vector<FieldInfo> fields, std::shared_ptr<const RawRows> raw)
    : fields_(std::move(fields)), raw_(std::move(raw))
{
    buildIndex();
    const int n = raw_ ? raw_->rowCount() : 0;
    rows_.resize(size_t(n));
    // The raw number is stored in the row because positions shift: after removeRow(0), row 0 still
    // reads raw row 1.
    for (int r = 0; r < n; ++r)
        rows_[size_t(r)].raw = r;
}

DataSet::Row& DataSet::rowAt(int row) const
{
    Row& r = rows_.at(size_t(row));
    // The cache of a server row is allocated on first access, with its cells marked unconverted.
    // Appended rows have raw -1 and already hold their values. A row out of range throws from
    // at().
    if (r.raw >= 0 && r.values.empty()) {
        r.values.resize(fields_.size());
        r.pending.assign(fields_.size(), true);
    }
    return r;
}

void DataSet::buildIndex()
{
    for (int i = 0; i < int(fields_.size()); ++i) {
        QString key = fields_[i].name.toLower();
        // When a join returns the same name twice, the first column keeps it; the later one can be
        // reached only by position.
        if (!index_.contains(key))
            index_.insert(key, i);
    }
}

const QVariant& DataSet::value(int row, int column) const
{
    Row& r = rowAt(row);
    QVariant& v = r.values.at(size_t(column));
    if (r.raw >= 0 && r.pending[size_t(column)]) {
        v = raw_->value(r.raw, column);
        r.pending[size_t(column)] = false;
    }
    return v;
}

// Reads without filling the cache, so a single pass over a large result does not hold both the
// text and the converted values. Cells already converted or changed by setValue come from the row.
QVariant DataSet::readOnce(int row, int column) const
{
    const Row& r = rows_.at(size_t(row));
    if (r.raw >= 0 && (r.values.empty() || r.pending.at(size_t(column))))
        return raw_->value(r.raw, column);
    return r.values.at(size_t(column));
}

void DataSet::setValue(int row, int column, const QVariant& v)
{
    Row& r = rowAt(row);
    r.values.at(size_t(column)) = v;
    // Without this, the next value() would overwrite the new value with the server's text.
    if (r.raw >= 0)
        r.pending[size_t(column)] = false;
}

int DataSet::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

void DataSet::appendRow(std::vector<QVariant> row)
{
    // Short rows are filled with invalid QVariants and long ones cut, so a row has one value per
    // field.
    row.resize(fields_.size());
    rows_.push_back({std::move(row), -1, {}});
}

void DataSet::removeRow(int row)
{
    // The row must exist. Fields taken from it must not be used afterwards, and current_ keeps its
    // number.
    rows_.erase(rows_.begin() + row);
}

void DataSet::setValue(int row, const QString& name, const QVariant& v)
{
    int c = fieldIndex(name);
    if (c < 0)
        throw std::out_of_range(("campo inexistente: " + name).toStdString());
    setValue(row, c, v);
}

bool DataSet::locate(const QString& name, const QVariant& value)
{
    int c = fieldIndex(name);
    if (c < 0)
        return false;
    // The comparison is between texts, ignoring case, so the value must be written as asString
    // writes the cell: a date as "05/01/2024", since a QDate would turn into another form. A null
    // cell matches an empty text. current_ moves only on a match.
    QString wanted = value.toString();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (Field(&this->value(r, c), &fields_[c]).asString().compare(wanted, Qt::CaseInsensitive) == 0) {
            current_ = r;
            return true;
        }
    }
    return false;
}

Field DataSet::field(const QString& name) const
{
    return field(current_, name);
}

Field DataSet::field(int row, const QString& name) const
{
    int c = fieldIndex(name);
    if (c < 0)
        throw std::out_of_range(("campo inexistente: " + name).toStdString());
    // An unknown name throws, but a row out of range, as in an empty result, gives a Field without
    // a cell.
    if (row < 0 || row >= int(rows_.size()))
        return Field(nullptr, &fields_[c]);
    return Field(&value(row, c), &fields_[c]);
}
