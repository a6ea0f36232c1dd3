#include "ProfileBatch.h"

namespace lang {

ProfileBatch::ProfileBatch(std::filesystem::path file, ProfileStore& store)
    : m_file(std::move(file))
    , m_store(store)
{
    const ProfileStore::Snapshot snapshot = m_store.load(m_file);
    switch (snapshot.status) {
    case ProfileStore::Status::Ok:
    case ProfileStore::Status::Missing: // an empty document, written as a new file
        m_document = snapshot.document;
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
    ProfileDocument::WriteResult result = m_document->checkValue(section, key, value);
    if (result == ProfileDocument::WriteResult::Changed) {
        if (!m_changed) {
            m_changed = std::make_shared<ProfileDocument>(*m_document);
            m_document = m_changed;
        }
        result = m_changed->setValue(section, key, value);
    }
    return result != ProfileDocument::WriteResult::Rejected;
}

bool ProfileBatch::commit()
{
    if (!m_document)
        return false;
    if (!m_changed)
        return true;
    if (!m_store.save(m_file, m_changed))
        return false;
    m_changed.reset(); // the document is the store's now: a later write copies it again
    return true;
}

} // namespace lang
