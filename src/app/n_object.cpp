#include "app/n_object.h"

std::atomic<int> NObject::s_lastId{0};

NObject::NObject() : m_objectId(++s_lastId) {}

NObject::~NObject() = default;
