#pragma once

// The empty description: every element once, every attribute present and empty.
// The writer fills a copy of it for each write.
extern const char DescriptionSkeleton[];

// Namespace of the XML Schema instance attributes.
extern const char XsiNamespace[];
