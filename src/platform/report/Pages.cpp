/*
 * Keeps a job's pages as serialized bytes, with fonts and pictures in shared tables that items
 * refer to by index. append holds page bytes in memory until their total passes spoolLimit_. Then
 * spoolAll moves every page to a temporary file, and later pages are written straight to that
 * file. page() reads a page back by its offset, deserializes it and keeps the last page read in a
 * mutable cache. appendAll copies another job's pages and translates its font and picture ids into
 * this job's tables.
 */
#include "platform/report/Pages.h"

#include <QTemporaryFile>

#include <stdexcept>

namespace report {

Pages::Pages(qint64 spoolLimitBytes) : spoolLimit_(spoolLimitBytes) {}
Pages::~Pages() = default;
Pages::Pages(Pages&&) noexcept = default;
Pages& Pages::operator=(Pages&&) noexcept = default;

// A linear search on TextFont equality gives equal fonts one shared id. Ids run from 0 to 65534,
// and adding a 65536th distinct font throws.
quint16 Pages::fontId(const TextFont& font) {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font)
            return static_cast<quint16>(i);
    if (fonts_.size() >= 0xffff)
        throw std::runtime_error("too many fonts in one report");
    fonts_.push_back(font);
    return static_cast<quint16>(fonts_.size() - 1);
}

// Duplicates are found by key alone: an image under a key already seen gets the first id and is
// not stored.
qint32 Pages::pictureId(const QImage& image, const QByteArray& key) {
    for (size_t i = 0; i < pictureKeys_.size(); ++i)
        if (pictureKeys_[i] == key)
            return static_cast<qint32>(i);
    pictures_.push_back(image);
    pictureKeys_.push_back(key);
    return static_cast<qint32>(pictures_.size() - 1);
}

void Pages::append(const Page& page) {
    Stored stored;
    stored.bytes = page.serialize();
    stored.size = stored.bytes.size();
    if (spool_) {
        // Seek to the end first, because page() seeks the same file for reads and may have left
        // its position anywhere.
        stored.offset = spool_->size();
        spool_->seek(stored.offset);
        if (spool_->write(stored.bytes) != stored.size)
            throw std::runtime_error("the report's temporary page file could not be written: "
                                     + spool_->errorString().toStdString());
        // A spooled page keeps only its offset and size.
        stored.bytes.clear();
    } else {
        memoryBytes_ += stored.size;
    }
    index_.push_back(std::move(stored));
    // With the default 4 MiB limit, the page that lifts the in-memory total past 4 MiB triggers
    // spooling of every page, itself included.
    if (!spool_ && memoryBytes_ > spoolLimit_)
        spoolAll();
}

void Pages::spoolAll() {
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        throw std::runtime_error("the report's temporary page file could not be created: "
                                 + file->errorString().toStdString());
    for (Stored& s : index_) {
        s.offset = file->pos();
        if (file->write(s.bytes) != s.size)
            throw std::runtime_error("the report's temporary page file could not be written: "
                                     + file->errorString().toStdString());
        s.bytes = QByteArray();
    }
    spool_ = std::move(file);
    memoryBytes_ = 0;
}

Page Pages::page(int index) const {
    if (index < 0 || index >= count())
        throw std::out_of_range("page out of range");
    // Repeated reads of the same page return a copy of the cached Page without decoding it again.
    if (index == cachedIndex_ && cached_)
        return *cached_;
    const Stored& s = index_[static_cast<size_t>(index)];
    QByteArray bytes = s.bytes;
    // An offset of 0 or more marks a spooled page; otherwise bytes already hold the page.
    if (s.offset >= 0) {
        spool_->seek(s.offset);
        bytes = spool_->read(s.size);
        if (bytes.size() != s.size)
            throw std::runtime_error("the report's temporary page file could not be read");
    }
    cached_ = std::make_shared<Page>(Page::deserialize(bytes));
    cachedIndex_ = index;
    return *cached_;
}

void Pages::appendAll(const Pages& other) {
    // fontMap[i] is this job's id for the other job's font i; pictureMap does the same by picture
    // id.
    std::vector<quint16> fontMap;
    for (const TextFont& f : other.fonts_)
        fontMap.push_back(fontId(f));
    std::vector<qint32> pictureMap;
    for (size_t i = 0; i < other.pictures_.size(); ++i)
        pictureMap.push_back(pictureId(other.pictures_[i], other.pictureKeys_[i]));
    for (int p = 0; p < other.count(); ++p) {
        Page page = other.page(p);
        for (Item& item : page.items) {
            if (item.kind == ItemKind::Text)
                item.font = fontMap.at(item.font);
            else if (item.kind == ItemKind::Picture)
                item.ref = pictureMap.at(static_cast<size_t>(item.ref));
        }
        append(page);
    }
}

}  // namespace report
