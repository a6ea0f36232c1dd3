#include "ProfileBatch.h"

namespace lang {

ProfileBatch::ProfileBatch(std::filesystem::path file, ProfileStore& store)
    : m_file(std::move(file))
    , m_store(store)
{
    const ProfileStore::Snapshot snapshot = m_store.load(m_file);
    switch (snapshot.status) {
    case ProfileStore::Status::Ok:
        m_document = *snapshot.document;
        break;
    case ProfileStore::Status::Missing:
        m_document.emplace();
        break;
    case ProfileStore::Status::Truncated: // rewriting it would lose its end
    case ProfileStore::Status::NotAFile:
    case ProfileStore::Status::Unreadable:
        break;
    }
}

bool ProfileBatch::write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!m_document)
        return false;
    switch (m_document->setValue(section, key, value)) {
    case ProfileDocument::WriteResult::Changed:
        m_changed = true;
        return true;
    case ProfileDocument::WriteResult::Unchanged:
        return true;
    case ProfileDocument::WriteResult::Rejected:
        break;
    }
    return false;
}

bool ProfileBatch::commit()
{
    if (!m_document)
        return false;
    if (!m_changed)
        return true;
    m_changed = false;
    return m_store.save(m_file, *m_document);
}

} // namespace lang
